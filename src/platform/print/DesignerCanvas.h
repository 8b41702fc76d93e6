#pragma once

#include "platform/report/ReportTemplate.h"

#include <QGraphicsRectItem>
#include <QGraphicsView>

// The drawing surface of the report designer: the bands stacked under their title strips,
// each text object a box that can be dragged (snapping to the page's grid) or nudged with
// the arrow keys.
namespace report {

// Scene units per millimetre.
inline constexpr double kDesignScale = 4.0;

class DesignerCanvas;

class DesignObjectItem : public QGraphicsRectItem {
public:
    DesignObjectItem(DesignerCanvas* canvas, int band, int index, double bandTop,
                     QGraphicsItem* parent);
    int bandIndex() const { return band; }
    int objectIndex() const { return index; }
    // Puts the box where the template says.
    void syncFromModel();
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    DesignerCanvas* canvas;
    int band;
    int index;
    double top; // the band body's top in scene units
    bool syncing = false;
};

class DesignerCanvas : public QGraphicsView {
    Q_OBJECT
public:
    explicit DesignerCanvas(ReportTemplate& layout, QWidget* parent = nullptr);
    ~DesignerCanvas() override;

    ReportTemplate& layout() { return tmpl; }
    // Rebuilds every item from the template (after bands or objects were added or removed).
    void rebuild();
    // Re-reads one object's geometry and text from the template.
    void refreshObject(int band, int index);
    void select(int band, int index);
    DesignObjectItem* selectedObject() const;
    int selectedBand() const { return currentBand; }
    void setSelectedBand(int band) { currentBand = band; }
    // Multiplies the zoom (kept between a quarter and eight times).
    void zoomBy(double factor);
    // The top of a band's body in scene units.
    double bandTop(int band) const;

signals:
    // The operator dragged an object: the template already holds the new position.
    void objectMoved(int band, int index);
    void selectionMoved();
    // An arrow key: dx, dy in steps; `resize` with Shift, `fine` with Ctrl.
    void nudge(int dx, int dy, bool resize, bool fine);
    void deleteRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    friend class DesignObjectItem;
    void emitMoved(int band, int index) { emit objectMoved(band, index); }

    ReportTemplate& tmpl;
    QList<double> bandTops;
    int currentBand = -1;
};

} // namespace report
