/*
 * Draws a ReportTemplate's bands as a column of scene rectangles, each band body under a caption
 * strip, with one DesignObjectItem per text object as a child of its band body. Items read their
 * geometry from the canvas's layout() and write each snapped move back to it, then report it
 * through emitMoved. The canvas tracks the current band, turns arrow keys into nudge signals and
 * Delete into deleteRequested, and leaves the model changes to whoever handles them. Items hold
 * band and object indices, so rebuild must run after bands or objects are added or removed;
 * refreshObject re-syncs one item after its model entry changes.
 */
#include "DesignerCanvas.h"

#include "ReportRender.h"

#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionGraphicsItem>
#include <cmath>

namespace report {
namespace {
// Layout constants are in millimetres; multiplying by kDesignScale gives scene units.
constexpr double kTitleStrip = 5.0; // mm above each band for its name
constexpr double kBandGap = 2.0;

// [frxDBDatasetFisBilgileri."Plaka"] shows as [Plaka]: the field, without its data set.
QString designLabel(const QString& text) {
    // Spaces and angle brackets inside the brackets are allowed, so [ <ds."Plaka"> ] also becomes
    // [Plaka]; a reference whose field name is not in quotes is left as written.
    static const QRegularExpression field(
        QStringLiteral(R"re(\[\s*<?\s*[^\s."<>\[\]]+\s*\.\s*"([^"]*)"\s*>?\s*\])re"));
    QString label = text;
    label.replace(field, QStringLiteral("[\\1]"));
    return label;
}

QString bandCaption(const Band& band) {
    QString caption = bandKindName(band.kind);
    if (!band.dataset.isEmpty()) caption += QStringLiteral(": ") + band.dataset;
    if (!band.condition.isEmpty()) caption += QStringLiteral("  ") + band.condition;
    if (band.newPage) caption += QStringLiteral("  (yeni sayfa)");
    return caption;
}
} // namespace

DesignObjectItem::DesignObjectItem(DesignerCanvas* c, int b, int i, double bandTop,
                                   QGraphicsItem* parent)
    : QGraphicsRectItem(parent), canvas(c), band(b), index(i), top(bandTop) {
    // ItemSendsGeometryChanges is what makes itemChange receive the position changes that snap and
    // store a move.
    setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsGeometryChanges | ItemIsFocusable);
    syncFromModel();
}

void DesignObjectItem::syncFromModel() {
    const PageSetup& page = canvas->layout().page;
    const TextObject& o = canvas->layout().bands[band].objects[index];
    // While this flag is set, itemChange skips snapping and writing back, so setting the geometry
    // from the model does not round and store it again.
    syncing = true;
    // Size is the object's width and height in page units, times the millimetres per unit, times
    // kDesignScale.
    setRect(0, 0, o.width * page.unitWidth() * kDesignScale,
            o.height * page.unitHeight() * kDesignScale);
    // Y is measured from the band's top, x through the page's own conversion to millimetres.
    setPos(page.xToMm(o.x) * kDesignScale, top + o.y * page.unitHeight() * kDesignScale);
    syncing = false;
    update();
}

void DesignObjectItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                             QWidget* widget) {
    Q_UNUSED(widget);
    const PageSetup& page = canvas->layout().page;
    const TextObject& o = canvas->layout().bands[band].objects[index];
    const bool selected = option->state & QStyle::State_Selected;
    painter->fillRect(rect(), selected ? QColor(255, 240, 170) : QColor(235, 242, 255, 160));
    QPen pen(selected ? QColor(200, 80, 0) : QColor(120, 140, 190));
    pen.setCosmetic(true);
    pen.setStyle(selected ? Qt::SolidLine : Qt::DotLine);
    painter->setPen(pen);
    painter->drawRect(rect());
    PreparedItem item = styledItem(o, page);
    // The item's rectangle, converted back to millimetres at the origin, because the painter
    // already stands at the item's position.
    item.rect = QRectF(0, 0, rect().width() / kDesignScale, rect().height() / kDesignScale);
    // The label shows the shortened field reference instead of the template's raw text.
    item.text = designLabel(o.text);
    // Boxes are drawn clipped here, so neighbours stay readable; the print does not cut.
    painter->save();
    painter->setClipRect(rect());
    paintItem(*painter, item, kDesignScale);
    painter->restore();
}

QVariant DesignObjectItem::itemChange(GraphicsItemChange change, const QVariant& value) {
    // During a sync, or without a canvas, the move passes through unchanged.
    if (syncing || !canvas) return QGraphicsRectItem::itemChange(change, value);
    PageSetup& page = canvas->layout().page;
    if (change == ItemPositionChange) {
        // Snap to a column and line, or to half millimetres; keep inside the band's top.
        QPointF p = value.toPointF();
        // The step is one character column or line in character units, else half a millimetre;
        // example: a drag to 3.3 mm below the band's top lands at 3.5 mm.
        const double stepX =
            (page.units == Units::Characters ? page.columnWidth() : 0.5) * kDesignScale;
        const double stepY =
            (page.units == Units::Characters ? page.lineHeight() : 0.5) * kDesignScale;
        p.setX(std::round(p.x() / stepX) * stepX);
        // The y offset is clamped at 0, so an object never rises above its band's top.
        p.setY(top + std::max(0.0, std::round((p.y() - top) / stepY) * stepY));
        // X is clamped at 0 only in character units.
        if (page.units == Units::Characters) p.setX(std::max(0.0, p.x()));
        return p;
    }
    if (change == ItemPositionHasChanged) {
        TextObject& o = canvas->layout().bands[band].objects[index];
        const QPointF p = pos();
        // The model keeps the position in the page's units, rounded to two decimals.
        o.x = std::round(page.mmToX(p.x() / kDesignScale) * 100) / 100;
        o.y = std::round((p.y() - top) / kDesignScale / page.unitHeight() * 100) / 100;
        // Runs after the model has changed, so listeners read the new position.
        canvas->emitMoved(band, index);
    }
    return QGraphicsRectItem::itemChange(change, value);
}

DesignerCanvas::DesignerCanvas(ReportTemplate& layout, QWidget* parent)
    : QGraphicsView(parent), tmpl(layout) {
    setObjectName(QStringLiteral("DesignerCanvas"));
    setScene(new QGraphicsScene(this));
    setBackgroundBrush(QColor(200, 200, 200));
    setDragMode(QGraphicsView::RubberBandDrag);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::StrongFocus);
    // A selected object makes its band the current one; the signal fires on every selection
    // change, including a cleared selection.
    connect(scene(), &QGraphicsScene::selectionChanged, this, [this] {
        if (DesignObjectItem* item = selectedObject()) currentBand = item->bandIndex();
        emit selectionMoved();
    });
    rebuild();
}

DesignerCanvas::~DesignerCanvas() {
    // The items go with the scene; their removal must not reach the designer's panels.
    scene()->disconnect(this);
    // Also drops the connections of this canvas's own signals.
    disconnect();
}

void DesignerCanvas::zoomBy(double factor) {
    // m11 is the horizontal scale; zooming keeps both scales equal, so it is the zoom. Example: at
    // 6, a factor of 2 is clamped to 8.
    const double current = transform().m11();
    const double next = std::clamp(current * factor, 0.25, 8.0);
    setTransform(QTransform::fromScale(next, next));
}

double DesignerCanvas::bandTop(int band) const {
    // An unknown band index gives 0.
    return bandTops.value(band, 0);
}

void DesignerCanvas::rebuild() {
    // Removing the old items clears the selection: keep that from reaching the panels.
    scene()->blockSignals(true);
    scene()->clear();
    scene()->blockSignals(false);
    bandTops.clear();
    const PageSetup& page = tmpl.page;
    const double width = page.printableWidth() * kDesignScale;
    double y = 0;
    for (int b = 0; b < tmpl.bands.size(); ++b) {
        const Band& band = tmpl.bands[b];
        auto* strip =
            scene()->addRect(0, y, width, kTitleStrip * kDesignScale, Qt::NoPen,
                             b == currentBand ? QColor(250, 210, 120) : QColor(170, 190, 220));
        auto* caption = scene()->addSimpleText(bandCaption(band));
        caption->setPos(2, y + 1);
        caption->setParentItem(strip);
        y += kTitleStrip * kDesignScale;
        // bandTops records the top of the body, below the strip; items take it as their y origin.
        bandTops.append(y);
        const double height = band.height * page.unitHeight() * kDesignScale;
        auto* body = scene()->addRect(0, y, width, height, QPen(QColor(150, 150, 150)), Qt::white);
        // The band index on data(0) is how mousePressEvent recognises a band body.
        body->setData(0, b);
        for (int i = 0; i < band.objects.size(); ++i) {
            // addRect leaves the body at position (0,0), so its coordinates equal the scene's, and
            // the child's scene positions using the band top stay right.
            new DesignObjectItem(this, b, i, y, body);
        }
        y += height + kBandGap * kDesignScale;
    }
    // The scene has a 10-unit margin on every side and a content height of at least 50.
    scene()->setSceneRect(-10, -10, width + 20, std::max(y, 50.0) + 20);
}

void DesignerCanvas::refreshObject(int band, int index) {
    // A scan over every scene item; dynamic_cast skips everything that is not an object.
    for (QGraphicsItem* item : scene()->items()) {
        auto* o = dynamic_cast<DesignObjectItem*>(item);
        if (o && o->bandIndex() == band && o->objectIndex() == index) {
            o->syncFromModel();
        }
    }
}

void DesignerCanvas::select(int band, int index) {
    scene()->clearSelection();
    // The band becomes current even when no object matches, and selectionMoved fires once at the
    // end.
    currentBand = band;
    for (QGraphicsItem* item : scene()->items()) {
        auto* o = dynamic_cast<DesignObjectItem*>(item);
        if (o && o->bandIndex() == band && o->objectIndex() == index) {
            o->setSelected(true);
            ensureVisible(o);
        }
    }
    emit selectionMoved();
}

DesignObjectItem* DesignerCanvas::selectedObject() const {
    // The first object among the selected items; band bodies and strips are skipped.
    const auto items = scene()->selectedItems();
    for (QGraphicsItem* item : items)
        if (auto* o = dynamic_cast<DesignObjectItem*>(item)) return o;
    return nullptr;
}

void DesignerCanvas::keyPressEvent(QKeyEvent* event) {
    int dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    case Qt::Key_Delete:
        emit deleteRequested();
        return;
    default:
        QGraphicsView::keyPressEvent(event);
        return;
    }
    // Shift and Control go with the step; the canvas itself moves nothing.
    emit nudge(dx, dy, event->modifiers() & Qt::ShiftModifier,
               event->modifiers() & Qt::ControlModifier);
}

void DesignerCanvas::mousePressEvent(QMouseEvent* event) {
    QGraphicsView::mousePressEvent(event);
    // The base class handles the click first; when that selects an object, the band was already
    // set through selectionChanged.
    if (selectedObject()) return;
    // A click on a band's body (not on an object) makes it the band the panel edits.
    for (QGraphicsItem* item : items(event->position().toPoint())) {
        if (item->data(0).isValid()) {
            currentBand = item->data(0).toInt();
            emit selectionMoved();
            return;
        }
    }
}

} // namespace report
