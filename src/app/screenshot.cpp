// SPDX-License-Identifier: GPL-3.0-or-later
#include "screenshot.h"

#include "app/app_setup.h"
#include "app/command_registrars.h"
#include "app/window/main_window.h"
#include "app/window/screen_real_size.h"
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
#include <sys/mman.h>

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

// Drawing the window takes glyph caches, the image and the threads Qt fills it with. Where the
// address space has not that much room left, FreeType's glyphs fail to load and Qt's raster
// engine then draws from a glyph that is not there, which crashes; such a run is told it has
// not the memory before anything is drawn. Measured, the drawing takes well under this.
constexpr size_t kRoomToDraw = size_t(32) << 20;

bool hasRoomToDraw() {
    void* room =
        ::mmap(nullptr, kRoomToDraw, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED)
        return false;
    ::munmap(room, kRoomToDraw);
    return true;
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
    // The picture is at 96 dots per inch, whatever the screen's own size says.
    window.realSize().holdAtNominalSize();
    window.resize(window.defaultSize());
    window.layout()->activate();
    deliverPendingResizes(window);
    // The scroll area settles its scroll bars in the layout requests those resizes post.
    QCoreApplication::sendPostedEvents();
    window.refreshPreview();

    if (!hasRoomToDraw())
        throw std::bad_alloc();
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
