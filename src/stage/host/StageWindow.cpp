#include "stage/host/StageWindow.h"

#include "core/core/Clock.h"
#include "core/core/Error.h"
#include "core/io/Files.h"
#include "core/system/CommandLine.h"
#include "core/system/Memory.h"
#include "core/system/NativeApplication.h"
#include "stage/display/EncodedImage.h"
#include "stage/sound/AudioOutput.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QKeyEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace tidewheel::inline runtime {
namespace {

constexpr QRgb BARS = 0x2B3A55;
constexpr double WHEEL_NOTCH = 120;

// The pipe that the signal handler writes to: the handler may do little else safely.
std::array<int, 2> signalPipe{-1, -1};

void onEndingSignal(int) {
    const int error = errno;
    const char byte = 0;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
    errno = error;
}

// SIGTERM, which a desktop sends at logout, and SIGINT end the application as closing its window does. A second one
// ends the process at once, should the orderly end hang.
class EndOnSignals {
public:
    EndOnSignals() {
        if (::pipe2(signalPipe.data(), O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        struct sigaction action {};
        action.sa_handler = onEndingSignal;
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        // A signal that the starter ignores, as a shell does SIGINT for a program in the background, stays ignored.
        for (const int signal : {SIGTERM, SIGINT}) {
            struct sigaction before {};
            if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN)
                sigaction(signal, &action, nullptr);
        }
        _notifier.emplace(signalPipe[0], QSocketNotifier::Read);
        QObject::connect(&*_notifier, &QSocketNotifier::activated, &*_notifier, [] {
            char bytes[16];
            while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
            }
            NativeApplication::instance().exit();
        });
    }

private:
    std::optional<QSocketNotifier> _notifier;
};

// Whether the stage, which paints opaque pixels of 0xffRRGGBB, may paint straight into that part of the picture.
bool sharesPixels(const QImage& picture, const QRect& area) {
    const QImage::Format format = picture.format();
    return (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
            format == QImage::Format_ARGB32_Premultiplied) &&
           picture.rect().contains(area);
}

// The part of a picture that `area` covers, as the stage's pixels, sharing the memory.
QImage viewIn(QImage& picture, const QRect& area) {
    return {picture.bits() + area.y() * picture.bytesPerLine() + area.x() * 4, area.width(), area.height(),
            picture.bytesPerLine(), QImage::Format_RGB32};
}

double threadMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

// The window's icon, read from its file whenever the system asks for it, so that its pixels take no memory between.
class IconFile : public QIconEngine {
public:
    explicit IconFile(QString path) : _path(std::move(path)), _size(QImageReader(_path).size()) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const QImage image(_path);
        return QPixmap::fromImage(
            image.size() == size ? image : image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    void paint(QPainter* painter, const QRect& area, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(area, pixmap(area.size(), mode, state));
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {_size}; }
    QIconEngine* clone() const override { return new IconFile(*this); }

private:
    QString _path;
    QSize _size;
};

}  // namespace

StageWindow::StageWindow(Stage& stage, QSize deviceSize) : _stage(&stage), _deviceSize(deviceSize) {
    setSurfaceType(QSurface::RasterSurface);
    setTitle("Tidewheel");
    setMinimumSize(deviceSize / 4);
    resize(deviceSize.scaled(deviceSize.boundedTo(screen()->availableSize()), Qt::KeepAspectRatio));
    fitView();
    stage.addEventListener(Stage::RENDER, _listenerOwner.get(), [this] { refresh(); });
    connect(this, &QWindow::windowStateChanged, this, [this] { updateActivation(); });
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this] { updateActivation(); });
}

// Losing the focus is no reason to sleep, and without a window manager there never is any.
void StageWindow::updateActivation() {
    NativeApplication::instance().setActive(!windowStates().testFlag(Qt::WindowMinimized) &&
                                            QGuiApplication::applicationState() != Qt::ApplicationSuspended);
}

bool StageWindow::event(QEvent* event) {
    if (event->type() == QEvent::Close) {
        NativeApplication::instance().exit();
    } else if (event->type() == QEvent::InputMethodQuery) {
        static_cast<QInputMethodQueryEvent*>(event)->setValue(Qt::ImEnabled, _stage->focus() != nullptr);
        return true;
    } else if (event->type() == QEvent::InputMethod) {
        const auto* input = static_cast<QInputMethodEvent*>(event);
        _stage->inputMethod(input->commitString(), input->preeditString());
        return true;
    } else if (event->type() == QEvent::Expose && isExposed() && !std::exchange(_hasShown, true)) {
        // The icon takes milliseconds to decode, so it comes after the first picture, which the exposure paints.
        QTimer::singleShot(0, this, [] {
            EncodedImage::dropDecodedAhead();
            QGuiApplication::setWindowIcon(QIcon(new IconFile(Files::applicationPath("pictures/icon.png"))));
        });
    }
    return QWindow::event(event);
}

void StageWindow::resizeEvent(QResizeEvent*) {
    fitView();
}

// The window keeps its pixels, so that unless they are new it only needs to be shown them again.
void StageWindow::exposeEvent(QExposeEvent*) {
    if (!isExposed())
        return;
    fitView();
    if (_storeLayout != std::pair(size(), devicePixelRatio()))
        guarded([this] { paintAnew(); });
    _store.flush(QRect({}, size()));
}

void StageWindow::fitView() {
    const QSize pixels = size() * devicePixelRatio();
    const QSize shown = _deviceSize.scaled(pixels, Qt::KeepAspectRatio);
    _view = {QPoint((pixels.width() - shown.width()) / 2, (pixels.height() - shown.height()) / 2), shown};
    _stage->setViewSize(shown);
}

void StageWindow::refresh() {
    // A frame that would decode too many pictures leaves some for the next; but the first second is shown whole, so
    // that the splash does not wait for what lies beneath it.
    constexpr double WHOLE_AT_FIRST = 1000;
    // A frame that has worked this long before it paints, such as one that opens a screen, is busy.
    constexpr double BUSY_FRAME = 8;
    if (!_firstRefresh)
        _firstRefresh = Clock::now();
    std::optional<EncodedImage::FrameAllowance> decoding;
    if (Clock::now() - *_firstRefresh > WHOLE_AT_FIRST)
        decoding.emplace(threadMilliseconds() - _lastRefreshEnd > BUSY_FRAME);
    const QRegion painted = paint();
    if (isExposed() && !painted.isEmpty())
        _store.flush(painted);
    _lastRefreshEnd = threadMilliseconds();
}

QRegion StageWindow::paint() {
    // The window may have been resized, or have moved to a screen of another density.
    fitView();
    if (_storeLayout != std::pair(size(), devicePixelRatio()))
        return paintAnew();
    bool isOpen = false;
    const auto ending = qScopeGuard([&] {
        if (isOpen)
            _store.endPaint();
    });
    const QRegion painted = _stage->render(
        [&](const QRegion& area) -> QImage& {
            _store.beginPaint(toWindow(area));
            isOpen = true;
            return _paintsInWindow ? windowPart() : _picture;
        },
        {});
    if (isOpen && !_paintsInWindow)
        copyToWindow(painted);
    return toWindow(painted);
}

QRegion StageWindow::paintAnew() {
    _storeLayout = std::pair(size(), devicePixelRatio());
    _store.resize(size());
    const QRect whole({}, size());
    _store.beginPaint(whole);
    const auto ending = qScopeGuard([this] { _store.endPaint(); });
    QPaintDevice* device = _store.paintDevice();
    auto* pixels = device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
    _paintsInWindow = pixels && sharesPixels(*pixels, _view) && devicePixelRatio() == 1;
    _picture = _paintsInWindow ? QImage() : QImage(_view.size(), QImage::Format_RGB32);
    QImage& target = _paintsInWindow ? windowPart() : _picture;
    _stage->render([&](const QRegion&) -> QImage& { return target; }, target.rect());
    {
        QPainter painter(device);
        painter.setTransform(QTransform::fromScale(1 / devicePixelRatio(), 1 / devicePixelRatio()));
        for (const QRect& bar : QRegion(QRect({}, size() * devicePixelRatio())).subtracted(_view))
            painter.fillRect(bar, QColor(BARS));
    }
    if (!_paintsInWindow)
        copyToWindow(_picture.rect());
    return whole;
}

// Kept, with the engine that Qt makes to paint it, for as long as the window's pixels stay where they are.
QImage& StageWindow::windowPart() {
    QImage& pixels = *static_cast<QImage*>(_store.paintDevice());
    const uchar* corner = pixels.constBits() + _view.y() * pixels.bytesPerLine() + _view.x() * 4;
    if (_windowPart.constBits() != corner || _windowPart.size() != _view.size() ||
        _windowPart.bytesPerLine() != pixels.bytesPerLine())
        _windowPart = viewIn(pixels, _view);
    return _windowPart;
}

void StageWindow::copyToWindow(const QRegion& pixels) {
    QPainter painter(_store.paintDevice());
    painter.setTransform(QTransform::fromScale(1 / devicePixelRatio(), 1 / devicePixelRatio()));
    for (const QRect& area : pixels)
        painter.drawImage(area.topLeft() + _view.topLeft(), _picture, area);
}

QRegion StageWindow::toWindow(const QRegion& pixels) const {
    const QTransform transform = QTransform::fromTranslate(_view.x(), _view.y()) *
                                 QTransform::fromScale(1 / devicePixelRatio(), 1 / devicePixelRatio());
    QRegion area;
    for (const QRect& rect : pixels)
        area += transform.mapRect(QRectF(rect)).toAlignedRect();
    return area;
}

QPointF StageWindow::onStage(QPointF windowPoint) const {
    return _stage->stageToView().inverted().map(windowPoint * devicePixelRatio() - _view.topLeft());
}

// Qt turns a finger's gesture into these mouse events too.
void StageWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        _stage->pointerPress(onStage(event->position()));
}

void StageWindow::mouseMoveEvent(QMouseEvent* event) {
    _stage->pointerMove(onStage(event->position()));
}

void StageWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    _stage->pointerRelease(onStage(event->position()));
    QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

void StageWindow::wheelEvent(QWheelEvent* event) {
    _stage->wheel(onStage(event->position()), event->angleDelta().y() / WHEEL_NOTCH);
}

void StageWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape || !event->isAutoRepeat())
        _stage->keyDown(event->key(), event->text(), event->modifiers());
}

void StageWindow::keyReleaseEvent(QKeyEvent* event) {
    _stage->keyUp(event->key(), event->modifiers());
}

int runInWindow(int argc, char** argv, const ApplicationStarter& start, const LaunchPreparation& prepare) {
    LaunchOptions options;
    {
        // Help and bad options are answered without a display.
        const QCoreApplication console(argc, argv);
        QCommandLineParser parser;
        parser.setApplicationDescription("A children's game about the seasons and the weather.");
        parser.addPositionalArgument("URL", "The address that another app opens the game with.", "[URL]");
        LaunchOptions::declare(parser);
        parseOrExit(parser, QCoreApplication::arguments(), [&] {
            options = LaunchOptions::read(parser);
            for (const QString& argument : parser.positionalArguments()) {
                if (argument != options.invocation)
                    throw Error("unexpected argument \"" + argument + '"');
            }
        });
    }

    setUpAllocator();
    const QApplication application(argc, argv);
    // Qt's image readers find their plug-ins through the application, so a picture is decoded on another thread only
    // while one application lives, never across the change from the console's to this one.
    if (prepare)
        prepare(options);
    QGuiApplication::setDesktopFileName("tidewheel");
    World::set<AudioOutput>(AudioOutput::makeDevice());
    const auto owner = make<EventDispatcher>();
    NativeApplication::instance().quitRequested.add(owner.get(), &QCoreApplication::exit);
    const EndOnSignals endOnSignals;

    StageWindow window(Stage::instance(), options.screenSize());
    launch(Stage::instance(), options, start);
    window.show();
    const int status = QCoreApplication::exec();
    NativeApplication::instance().exit(status);
    // The device must be closed, and a decoding ahead ended, while Qt is still there.
    World::set<AudioOutput>(nullptr);
    EncodedImage::dropDecodedAhead();
    return status;
}

}  // namespace tidewheel::inline runtime
