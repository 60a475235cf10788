/*
 * Shows local HTML files and follows their links. load puts the work off to the scheduler, open
 * reads the file, fills the page and sends its events, and a click on a link leads back to load
 * with an address resolved against _location.
 */
#include "toolkit/controls/HtmlView.h"

#include "core/core/Scheduler.h"
#include "core/io/Files.h"
#include "toolkit/style/Colors.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QTextDocument>
#include <QUrl>

namespace tidewheel::toolkit {

class HtmlView::Page : public Component {
public:
    Page() { measureByWidth(); }

    void show(const QString& html, const QUrl& folder) {
        _document.clear();
        _document.setBaseUrl(folder);
        _document.setHtml(html);
        restyle();
    }

    QString linkAt(QPointF point) const { return _document.documentLayout()->anchorAt(point); }
    QString plainText() const { return _document.toPlainText(); }

protected:
    QSizeF measure() override {
        _document.setDefaultFont(font());
        // The lines break at the present width, and the height follows from that; draw uses the
        // same layout.
        _document.setTextWidth(width());
        return {0, std::ceil(_document.size().height())};
    }

    void draw(QPainter& painter) const override {
        QAbstractTextDocumentLayout::PaintContext context;
        // The document's layout takes its default text colour from this palette, not from the
        // painter.
        context.palette.setColor(QPalette::Text, paintColor(style(Style::COLOR).toColor()));
        _document.documentLayout()->draw(&painter, context);
    }

private:
    QTextDocument _document;
};

HtmlView::HtmlView() : _page(make<Page>()) {
    addStyleKind("HtmlView");
    setViewport(_page);
    addEventListener(MouseEvent::CLICK, this, &HtmlView::onClick);
}

// Events for the outcome come after this call has returned, so listeners may still be added then.
void HtmlView::load(const QString& address) {
    Scheduler::post(weakly(this, [this, address] { open(address); }));
}

QString HtmlView::displayText() const {
    return _page->plainText();
}

void HtmlView::open(const QString& address) {
    const QString file = Files::localPath(address);
    const auto html = Files::isRemote(address) ? std::nullopt : Files::read(file);
    // A remote address ends here like an unreadable file, and the old page and _location stay.
    if (!html) {
        dispatchEvent(ErrorEvent(ErrorEvent::ERROR, "cannot show " + address));
        return;
    }
    _location = Files::addressOf(file);
    // The closing slash makes the folder itself the base: without it, relative addresses would
    // resolve against its parent.
    _page->show(QString::fromUtf8(*html), QUrl::fromLocalFile(QFileInfo(file).path() + '/'));
    setScrollPosition(0);
    dispatchEvent(LocationEvent(LocationEvent::LOCATION_CHANGE, _location));
    dispatchEvent(Event(Event::COMPLETE));
}

void HtmlView::onClick(const MouseEvent& event) {
    const QString link = _page->linkAt(_page->globalToLocal(event.stagePosition()));
    // Listeners get the link as written, and a false result keeps the present page. From
    // /docs/a/index.html, "../b.html" leads to /docs/b.html.
    if (!link.isEmpty() && dispatchEvent(LocationEvent(LocationEvent::LOCATION_CHANGING, link)))
        load(QUrl(_location).resolved(QUrl(link)).toString());
}

}  // namespace tidewheel::toolkit
