"""The bytes that the load tool sends a gateway and reads back: HTTP requests, remoting packets in either AMF encoding,
and answers taken apart again."""
import json, socket, struct, time


def request(path, body, headers=""):
    """A JSON request of a record, or of bytes already encoded; `headers` are further lines, each ending in CRLF."""
    data = body if isinstance(body, bytes) else json.dumps(body, separators=(",", ":")).encode()
    return (f"POST {path} HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nConnection: close\r\n{headers}"
            f"Content-Length: {len(data)}\r\n\r\n").encode() + data


def u29(number):
    """AMF3's variable-length integer."""
    if number < 0x80:
        return bytes([number])
    if number < 0x4000:
        return bytes([number >> 7 | 0x80, number & 0x7F])
    if number < 0x200000:
        return bytes([number >> 14 | 0x80, number >> 7 & 0x7F | 0x80, number & 0x7F])
    return bytes([number >> 22 | 0x80, number >> 15 & 0x7F | 0x80, number >> 8 & 0x7F | 0x80, number & 0xFF])


def amf_text(text):
    data = text.encode()
    return u29(len(data) << 1 | 1) + data


def amf_value(value):
    """AMF3 bytes of a text, a number, a truth, None, a list or a record of such values, or bytes already encoded."""
    if isinstance(value, bytes):
        return value
    if isinstance(value, str):
        return b"\x06" + amf_text(value)
    if value is None:
        return b"\x01"
    if isinstance(value, bool):
        return b"\x03" if value else b"\x02"
    if isinstance(value, int) and 0 <= value < 1 << 28:
        return b"\x04" + u29(value)
    if isinstance(value, (int, float)):
        return b"\x05" + struct.pack(">d", value)
    if isinstance(value, list):
        return b"\x09" + u29(len(value) << 1 | 1) + b"\x01" + b"".join(amf_value(item) for item in value)
    return b"\x0a\x0b\x01" + b"".join(amf_text(key) + amf_value(item) for key, item in value.items()) + b"\x01"


class Amf3Texts:
    """AMF3 bytes of values as amf_value writes them, but with each text, member names too, sent once and referenced
    after that, as the encoding's table of texts lets a client do."""

    def __init__(self):
        self.texts = {}

    def text(self, text):
        if not text:  # the empty text is never in the table
            return b"\x01"
        if text in self.texts:
            return u29(self.texts[text] << 1)
        self.texts[text] = len(self.texts)
        return amf_text(text)

    def value(self, value):
        if isinstance(value, str):
            return b"\x06" + self.text(value)
        if isinstance(value, list):
            return b"\x09" + u29(len(value) << 1 | 1) + b"\x01" + b"".join(self.value(item) for item in value)
        if isinstance(value, dict):
            members = b"".join(self.text(key) + self.value(item) for key, item in value.items())
            return b"\x0a\x0b\x01" + members + b"\x01"
        return amf_value(value)


def amf3_arguments(parameters):
    """A call's arguments, a strict list in the older encoding, of one record that switches to AMF3."""
    return b"\x0a" + struct.pack(">I", 1) + b"\x11" + amf_value(parameters)


def amf0_arguments(parameters):
    """A call's arguments all in the older encoding: one record of texts and of values already encoded."""
    members = b""
    for key, item in parameters.items():
        encoded = item if isinstance(item, bytes) else b"\x02" + struct.pack(">H", len(item.encode())) + item.encode()
        members += struct.pack(">H", len(key)) + key.encode() + encoded
    return b"\x0a" + struct.pack(">I", 1) + b"\x03" + members + b"\x00\x00\x09"


def amf_request(calls, headers=""):
    """A remoting packet of calls, each an operation and its record of parameters, or its arguments' bytes."""
    packet = bytearray(struct.pack(">HHH", 3, 0, len(calls)))
    for number, (operation, parameters) in enumerate(calls, 1):
        body = parameters if isinstance(parameters, bytes) else amf3_arguments(parameters)
        packet += struct.pack(">H", len(operation)) + operation.encode() + struct.pack(">H", len(f"/{number}"))
        packet += f"/{number}".encode() + struct.pack(">I", len(body)) + body
    return (f"POST /amf/ HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-amf\r\nConnection: close\r\n{headers}"
            f"Content-Length: {len(packet)}\r\n\r\n").encode() + packet


def exchange(port, data, timeout=30):
    """The bytes answered to a request until the gateway closes, and the name of the error that ended it, if any. The
    answer is read even when sending fails, since a gateway may refuse a body before it has all of it."""
    deadline = time.monotonic() + timeout
    answer = bytearray()
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=timeout) as s:
            try:
                s.sendall(data)
            except OSError as error:
                failure = type(error).__name__
            else:
                failure = None
            while True:
                s.settimeout(max(0.001, deadline - time.monotonic()))
                if not (chunk := s.recv(1 << 20)):
                    return bytes(answer), failure
                answer += chunk
    except OSError as error:
        return bytes(answer), type(error).__name__


class Answer:
    """An HTTP answer taken apart: its status, its headers named in lower case, and its body, unchunked. Interim
    answers (100 Continue) are skipped and noted."""

    def __init__(self, raw):
        self.interim = []
        self.status, self.headers, self.body = None, {}, b""
        lines = []
        while raw:
            head, _, raw = raw.partition(b"\r\n\r\n")
            lines = head.decode("latin-1").split("\r\n")
            try:
                self.status = int(lines[0].split(" ", 2)[1])
            except (IndexError, ValueError):
                self.status = "garbled"
                return
            if self.status != 100:
                break
            self.interim.append(self.status)
        for line in lines[1:]:
            name, _, value = line.partition(":")
            self.headers[name.strip().lower()] = value.strip()
        self.body = unchunked(raw) if self.headers.get("transfer-encoding") == "chunked" else raw

    def outcomes(self):
        """What each call was answered: "Success", or the type of its error."""
        if self.status != 200:
            return []
        if "amf" in self.headers.get("content-type", ""):
            try:
                return [outcome(answer) for answer in packet_answers(self.body)]
            except (IndexError, struct.error, UnicodeDecodeError):
                return ["garbled"]
        try:
            return [outcome(json.loads(self.body))]
        except ValueError:
            return ["garbled"]

    def summary(self):
        """The status and, for a 200, how many calls had each outcome."""
        if self.status is None:
            return "unanswered"
        if self.status != 200:
            return str(self.status)
        counts = {}
        for kind in self.outcomes():
            counts[kind] = counts.get(kind, 0) + 1
        return "200 " + ", ".join(f"{kind} x{count}" if count > 1 else kind for kind, count in counts.items())


def outcome(envelope):
    if not isinstance(envelope, dict):
        return "garbled"
    if envelope.get("type") == "Success":
        return "Success"
    error = (envelope.get("execution") or {}).get("error") or envelope
    return str(error.get("type", "garbled"))


def unchunked(body):
    data = bytearray()
    while body:
        size, _, body = body.partition(b"\r\n")
        length = int(size.split(b";")[0] or b"0", 16)
        if length == 0:
            break
        data += body[:length]
        body = body[length + 2:]
    return bytes(data)


def packet_answers(packet):
    """The values of a remoting packet's messages, in order."""
    at = 4
    for _ in range(struct.unpack_from(">H", packet, 2)[0]):
        at += 2 + struct.unpack_from(">H", packet, at)[0] + 1
        at += 4 + struct.unpack_from(">I", packet, at)[0]
    answers = []
    count = struct.unpack_from(">H", packet, at)[0]
    at += 2
    for _ in range(count):
        for _ in range(2):  # the target and the response
            at += 2 + struct.unpack_from(">H", packet, at)[0]
        length = struct.unpack_from(">I", packet, at)[0]
        at += 4
        value = packet[at:at + length]
        answers.append(Amf3Reader(value, 1).value() if value[:1] == b"\x11" else None)
        at += length
    return answers


class Amf3Reader:
    """Reads AMF3 values, with their tables of texts, objects and traits."""

    def __init__(self, data, at=0):
        self.data, self.at = data, at
        self.texts, self.objects, self.traits = [], [], []

    def byte(self):
        self.at += 1
        return self.data[self.at - 1]

    def u29(self):
        number = 0
        for _ in range(3):
            byte = self.byte()
            number = number << 7 | byte & 0x7F
            if byte < 0x80:
                return number
        return number << 8 | self.byte()

    def text(self):
        header = self.u29()
        if not header & 1:
            return self.texts[header >> 1]
        text = self.data[self.at:self.at + (header >> 1)].decode()
        self.at += header >> 1
        if text:
            self.texts.append(text)
        return text

    def value(self):
        marker = self.byte()
        if marker in (0x00, 0x01):
            return None
        if marker in (0x02, 0x03):
            return marker == 0x03
        if marker == 0x04:
            number = self.u29()
            return number - (1 << 29) if number & 1 << 28 else number
        if marker == 0x05:
            self.at += 8
            return struct.unpack_from(">d", self.data, self.at - 8)[0]
        if marker == 0x06:
            return self.text()
        if marker == 0x08:
            return self.date()
        if marker == 0x09:
            return self.list()
        if marker == 0x0A:
            return self.record()
        raise IndexError(f"AMF3 marker {marker:#x}")

    def date(self):
        header = self.u29()
        if not header & 1:
            return self.objects[header >> 1]
        self.at += 8
        self.objects.append(struct.unpack_from(">d", self.data, self.at - 8)[0])
        return self.objects[-1]

    def list(self):
        header = self.u29()
        if not header & 1:
            return self.objects[header >> 1]
        items = []
        self.objects.append(items)
        while self.text():
            self.value()  # a member by name, which no answer has
        for _ in range(header >> 1):
            items.append(self.value())
        return items

    def record(self):
        header = self.u29()
        if not header & 1:
            return self.objects[header >> 1]
        if header & 2:
            self.text()  # the class
            names = [self.text() for _ in range(header >> 4)]
            self.traits.append((names, bool(header & 8)))
        names, dynamic = self.traits[header >> 2] if not header & 2 else self.traits[-1]
        record = {}
        self.objects.append(record)
        for name in names:
            record[name] = self.value()
        while dynamic and (name := self.text()):
            record[name] = self.value()
        return record
