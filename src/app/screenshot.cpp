#include "screenshot.h"

#include "app/app_setup.h"
#include "app/command_registrars.h"
#include "app/main_window.h"
#include "document/command_line_load.h"
#include "document/safe_save.h"
#include "platform/cli_registry.h"
#include "platform/clock.h"
#include "platform/message_sink.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLayout>
#include <QResizeEvent>

#include <new>

namespace plimo {

namespace {

// A window that is never shown never gets the resize events that showing it would send, and
// widgets such as the scroll area only settle their scroll bars in them.
void deliverPendingResizes(QWidget& widget) {
    if (widget.testAttribute(Qt::WA_PendingResizeEvent)) {
        widget.setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent resize(widget.size(), QSize());
        QCoreApplication::sendEvent(&widget, &resize);
    }
    for (QWidget* child : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        deliverPendingResizes(*child);
}

int takeScreenshot(const cli::Invocation& invocation) {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    prepareApplication(*application);

    AppState state;
    StderrMessageSink messages;
    const SystemClock clock;
    const LoadResult load =
        loadCommandLineLabel(state, invocation.operands.value(0), messages, clock);
    if (!load.loaded())
        return exitStatusOf(load);

    CancellingDialogBackend dialogs;
    CommandSlots commandSlots;
    registerLayerCommands(commandSlots);
    MainWindow window(state, messages, dialogs, clock, std::move(commandSlots));
    window.layout()->activate();
    deliverPendingResizes(window);
    // The scroll area settles its scroll bars in the layout requests those resizes post.
    QCoreApplication::sendPostedEvents();
    window.refreshPreview();

    // A QImage that gets no memory is a null one, and drawing into it draws nothing.
    QImage image(window.size(), QImage::Format_RGB32);
    if (image.isNull())
        throw std::bad_alloc();
    image.setDevicePixelRatio(1);
    image.fill(Qt::white);
    window.render(&image);

    // The PNG writer hands its output over from inside libpng, a C library that no exception
    // may cross: all the room the file can take is had here, where running out is caught. The
    // PNG of a window is never larger than its pixels at four bytes each.
    QByteArray png;
    png.reserve(image.sizeInBytes() + 65536);
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw std::bad_alloc();
    const QString& out = invocation.modeValue;
    return exitStatusOfSave(out, replaceFileContents(out, png));
}

} // namespace

void registerScreenshotMode(cli::Registry& registry) {
    registry.addMode({.name = QStringLiteral("--screenshot"),
                      .valueName = QStringLiteral("OUT.png"),
                      .operandSyntax = QStringLiteral("[FILE]"),
                      .minOperands = 0,
                      .maxOperands = 1,
                      .summary = QStringLiteral("render the main window with FILE (or a new "
                                                "label) into OUT.png"),
                      .app = cli::AppKind::Widgets,
                      .run = takeScreenshot});
}

} // namespace plimo
