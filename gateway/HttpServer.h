#pragma once

// Serves a gateway over HTTP on loopback. One thread reads every connection until a request has come whole, so that a
// slow or silent client holds a socket rather than a thread, and it closes the connections that take too long; whole
// requests go to threads that answer them.

#include <QtGlobal>

#include <csignal>
#include <cstddef>

namespace tidewheel::gateway {

class Gateway;

constexpr std::size_t DEFAULT_MEMORY_LIMIT = std::size_t(256) << 20;

// Whether the budget counts what the process is resident in beyond the requests' blocks. A sanitizer keeps what is
// freed for a while, to catch its use: what the process is resident in then says little of what it holds for them.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool MEASURES_RESIDENT = false;
#else
constexpr bool MEASURES_RESIDENT = true;
#endif

// Prints one line once it listens, and returns once one of the ending signals has come, which every thread blocks,
// and the requests being answered have their answers. The requests and answers together hold at most about
// `memoryLimit` bytes. Throws Error when it cannot listen.
void serve(Gateway& gateway, quint16 port, const sigset_t& endingSignals,
           std::size_t memoryLimit = DEFAULT_MEMORY_LIMIT);

}  // namespace tidewheel::gateway
