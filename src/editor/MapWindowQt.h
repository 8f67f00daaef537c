// TMapWindow, the World Map: the map of locations and exits laid out by Graphviz and drawn as
// items of a QGraphicsView, to zoom (wheel, buttons), pan (drag) and fit to the window.
// Clicking a location shows its text, exits and the objects that start there; a double click
// opens Modify Location on it. It stays open beside the editors and draws again when they
// change what it shows. The logic is MapView's (authoring/MapView.h).
#pragma once

#include <QDialog>
#include <QGraphicsView>
#include <QTimer>
#include <map>

#include "authoring/MapView.h"
#include "platform/qt/SaveFileDialogQt.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QGraphicsScene;

namespace vm {

struct AppContext;
struct EditorJump;

// The drawing area: a click and a double click on a location are handed on by its number.
class MapArea final : public QGraphicsView {
    Q_OBJECT
  public:
    using QGraphicsView::QGraphicsView;
    uint16_t LocationAt(const QPoint& viewPos) const;  // 0 when none is there
    void ZoomBy(double factor);
  signals:
    void LocationClicked(uint16_t number);
    void LocationDoubleClicked(uint16_t number);
    void Zoomed();  // by the author: the map keeps its scale from then on
    void Resized();

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
};

class TMapWindow final : public QDialog {
    Q_OBJECT
  public:
    TMapWindow(AppContext& ctx, EditorJump& jump, QWidget* parent);
    ~TMapWindow() override;

    MapView& View() { return view_; }
    // Draws the map again if the game changed since it was drawn (the timer calls it too).
    void Redraw();
    // As a click on the location: its details, and its box marked.
    void ShowLocation(uint16_t number);
    void FitToWindow();
    // The box of a location on the map, for tests (nullptr when it is not drawn).
    QGraphicsItem* LocationItem(uint16_t number) const;

    MapArea* Area = nullptr;
    QPlainTextEdit* Details = nullptr;
    QLabel* Status = nullptr;
    QSpinBox* FromBox = nullptr;
    QSpinBox* DepthBox = nullptr;
    QPushButton* ZoomInBtn = nullptr;
    QPushButton* ZoomOutBtn = nullptr;
    QPushButton* FitBtn = nullptr;
    QPushButton* ExportBtn = nullptr;
    QPushButton* CloseBtn = nullptr;

  protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool event(QEvent* e) override;

  private:
    void Rebuild();
    void PartChanged();

    EditorJump& jump_;
    SaveFileDialogQt files_;
    MapView view_;
    QGraphicsScene* scene_ = nullptr;
    QTimer timer_;
    std::map<uint16_t, QGraphicsItem*> boxes_;
    uint16_t shown_ = 0;  // the location whose details are shown
    bool fitted_ = false;
    bool autoFit_ = true;  // fit again as the window changes size, until the author zooms
};

}  // namespace vm
