// The World Map window. See MapWindowQt.h.
#include "editor/MapWindowQt.h"

#include <QBrush>
#include <QFont>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPen>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QSpinBox>
#include <QSplitter>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

#include "editor/AppContext.h"
#include "editor/EditorJump.h"
#include "platform/qt/TextCodecQt.h"

namespace vm {

namespace {

// The item data that holds a location's number on its box and the box's texts.
constexpr int NumberKey = 0;
// The layout is in points; the window draws one point as one unit of the scene and keeps
// Graphviz's font sizes, so that the texts fit the boxes it measured.
constexpr int BoxFontSize = 10;
// The cast drops any fraction, as setPixelSize takes whole pixels.
constexpr int WordFontSize = static_cast<int>(MapWordFontSize);
constexpr double MaxFitScale = 1.6;  // a small map is not blown up to fill a large window

QColor Colour(const char* hex) {
    return QColor(QString::fromLatin1(hex));
}

// Layout coordinates are used as scene coordinates as they stand, with no scaling or flipping.
QPointF At(const LayoutPoint& p) {
    return {p.x, p.y};
}

// An arrow head from the end of a line to its tip.
QPolygonF ArrowHead(QPointF from, QPointF tip) {
    // The line's end is the middle of the head's base, and the base is 0.8 times as wide as the
    // head is long. From (0,0) to a tip at (10,0), u is (1,0), n is (0,1) and half is 4, which
    // gives the corners (10,0), (0,4) and (0,-4).
    const QPointF d = tip - from;
    const double len = std::hypot(d.x(), d.y());
    // Two points that all but coincide give no direction, and dividing by their distance could
    // divide by zero. The empty polygon draws nothing.
    if (len < 0.01) return {};
    const QPointF u = d / len, n(-u.y(), u.x());
    const double half = len * 0.4;
    return QPolygonF({tip, from + n * half, from - n * half});
}

// Measures the text only after the font is set, since setPos places the top left corner and the
// offset depends on the size. With a parent, the item belongs to it; with a null parent, the
// caller must add it to a scene, which then owns it.
QGraphicsSimpleTextItem* CentredText(QGraphicsItem* parent, const QString& text, const QFont& font,
                                     QColor colour, QPointF centre) {
    auto* item = new QGraphicsSimpleTextItem(text, parent);
    item->setFont(font);
    item->setBrush(colour);
    const QRectF r = item->boundingRect();
    item->setPos(centre - QPointF(r.width() / 2, r.height() / 2));
    return item;
}

}  // namespace

// The topmost item under the pointer may be a text inside a box, which carries no number itself,
// so the search climbs through the parents. Lines and boxes of missing locations carry none either
// and end in 0, which stands for "no location" throughout this window.
uint16_t MapArea::LocationAt(const QPoint& viewPos) const {
    for (QGraphicsItem* item = itemAt(viewPos); item; item = item->parentItem()) {
        const QVariant v = item->data(NumberKey);
        if (v.isValid()) return static_cast<uint16_t>(v.toUInt());
    }
    return 0;
}

void MapArea::ZoomBy(double factor) {
    const double now = transform().m11();
    // Limits the resulting scale, not the factor. At scale 7, a factor of 1.25 asks for 8.75, is
    // held to 8, and the view is scaled by 8/7. This relies on both axes having the same scale, so
    // that m11 speaks for both.
    const double next = std::clamp(now * factor, 0.05, 8.0);
    scale(next / now, next / now);
    // Tells the window that the user chose a scale, which turns automatic fitting off. Fitting
    // itself does not pass through here, so it does not switch itself off.
    emit Zoomed();
}

void MapArea::resizeEvent(QResizeEvent* e) {
    QGraphicsView::resizeEvent(e);
    emit Resized();
}

// The click is reported on the press, before it is known whether a drag follows, so starting to
// pan on a box also selects that location.
void MapArea::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        if (const uint16_t n = LocationAt(e->position().toPoint())) emit LocationClicked(n);
    }
    QGraphicsView::mousePressEvent(e);  // dragging pans
}

// Qt sends an ordinary press before the double click, so LocationClicked has normally been emitted
// already for the same box.
void MapArea::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        if (const uint16_t n = LocationAt(e->position().toPoint())) {
            emit LocationDoubleClicked(n);
            return;
        }
    }
    QGraphicsView::mouseDoubleClickEvent(e);
}

void MapArea::wheelEvent(QWheelEvent* e) {
    const int steps = e->angleDelta().y();
    // A purely horizontal wheel movement has no vertical part and is left to the base class to
    // scroll.
    if (steps == 0) return QGraphicsView::wheelEvent(e);
    // The power makes zooming even: equal turns multiply the scale equally, and turning back
    // undoes them. A usual wheel notch of 120 gives about 1.2, and -120 gives its inverse, about
    // 0.84.
    ZoomBy(std::pow(1.0015, steps));
    e->accept();
}

TMapWindow::TMapWindow(AppContext& ctx, EditorJump& jump, QWidget* parent)
    : QDialog(parent), jump_(jump), files_(this), view_(ctx.db, ctx.box, files_) {
    setObjectName("MapWindow");
    setWindowTitle(MapWindowTitle);
    setModal(false);

    auto* top = new QHBoxLayout;
    auto* fromLabel = new QLabel("&Around location:", this);
    FromBox = new QSpinBox(this);
    FromBox->setObjectName("FromBox");
    // Covers the whole range of uint16_t, so the cast in PartChanged loses nothing. The minimum,
    // 0, is shown as the special text and means no centre location.
    FromBox->setRange(0, 65535);
    FromBox->setSpecialValueText("(whole game)");
    fromLabel->setBuddy(FromBox);
    auto* depthLabel = new QLabel("&Depth:", this);
    DepthBox = new QSpinBox(this);
    DepthBox->setObjectName("DepthBox");
    DepthBox->setRange(0, 999);
    DepthBox->setValue(3);
    // Matches the start value 0 of FromBox, as depth counts only around a location. PartChanged
    // keeps the two in step afterwards; it is not connected yet, so these first values do not
    // trigger it.
    DepthBox->setEnabled(false);
    depthLabel->setBuddy(DepthBox);
    top->addWidget(fromLabel);
    top->addWidget(FromBox);
    top->addWidget(depthLabel);
    top->addWidget(DepthBox);
    top->addStretch(1);
    const auto button = [this, top](QPushButton*& slot, const char* caption, const char* name) {
        slot = new QPushButton(caption, this);
        slot->setObjectName(name);
        // In a QDialog, push buttons are auto-default, so Enter in a number box would otherwise
        // click one of them.
        slot->setAutoDefault(false);
        top->addWidget(slot);
    };
    button(ZoomInBtn, "Zoom &In", "ZoomInBtn");
    button(ZoomOutBtn, "Zoom &Out", "ZoomOutBtn");
    button(FitBtn, "&Fit to Window", "FitBtn");
    button(ExportBtn, "&Export...", "ExportBtn");

    scene_ = new QGraphicsScene(this);
    Area = new MapArea(scene_, this);
    Area->setObjectName("MapArea");
    Area->setDragMode(QGraphicsView::ScrollHandDrag);
    Area->setRenderHint(QPainter::Antialiasing);
    // Scaling keeps the point under the mouse in place, so the wheel zooms towards what the user
    // points at.
    Area->setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    Area->setBackgroundBrush(Qt::white);
    Details = new QPlainTextEdit(this);
    Details->setObjectName("Details");
    Details->setReadOnly(true);
    Details->setPlaceholderText(
        "Click a location to see its text, exits and objects; "
        "double-click it to change it.");
    auto* split = new QSplitter(this);
    split->addWidget(Area);
    split->addWidget(Details);
    // When the window grows, the extra width goes to the map and the details keep theirs.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);
    split->setSizes({680, 260});

    auto* bottom = new QHBoxLayout;
    auto* foot = new QVBoxLayout;
    Status = new QLabel(this);
    Status->setObjectName("Status");
    Status->setWordWrap(true);
    auto* legend = new QLabel(
        "Solid: two-way \u00b7 dashed violet: one-way \u00b7 blue: up or down \u00b7 red: to "
        "no such location \u00b7 grey box: cannot be reached \u00b7 thick border: the start",
        this);
    legend->setObjectName("Legend");
    legend->setWordWrap(true);
    foot->addWidget(Status);
    foot->addWidget(legend);
    bottom->addLayout(foot, 1);
    CloseBtn = new QPushButton("&Close", this);
    CloseBtn->setObjectName("CloseBtn");
    CloseBtn->setAutoDefault(false);
    bottom->addWidget(CloseBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(split, 1);
    layout->addLayout(bottom);

    connect(ZoomInBtn, &QPushButton::clicked, this, [this] { Area->ZoomBy(1.25); });
    connect(ZoomOutBtn, &QPushButton::clicked, this, [this] { Area->ZoomBy(0.8); });
    connect(FitBtn, &QPushButton::clicked, this, [this] {
        // Zooming by hand turned this off; the button turns it on again, so later resizes refit
        // the map as well.
        autoFit_ = true;
        FitToWindow();
    });
    connect(Area, &MapArea::Zoomed, this, [this] { autoFit_ = false; });
    connect(Area, &MapArea::Resized, this, [this] {
        if (autoFit_) FitToWindow();
    });
    connect(ExportBtn, &QPushButton::clicked, this, [this] { view_.ExportClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { close(); });
    connect(FromBox, &QSpinBox::valueChanged, this, [this] { PartChanged(); });
    connect(DepthBox, &QSpinBox::valueChanged, this, [this] { PartChanged(); });
    connect(Area, &MapArea::LocationClicked, this, [this](uint16_t n) { ShowLocation(n); });
    connect(Area, &MapArea::LocationDoubleClicked, this, [this](uint16_t n) {
        ShowLocation(n);
        // The jump may be unset, in which case a double click only shows the details. The Redraw
        // after it picks up a change at once instead of waiting for the timer.
        if (jump_.ModifyLocation) jump_.ModifyLocation(n);
        Redraw();
    });
    // The editors are modal dialogs of the main window: what they change shows here when
    // the timer next looks, while the author still sees the editor.
    timer_.setInterval(700);
    connect(&timer_, &QTimer::timeout, this, [this] { Redraw(); });
    resize(960, 640);
}

TMapWindow::~TMapWindow() = default;

// Redraw comes first because fitting needs items in the scene, and it may already have fitted the
// map. A map fitted earlier keeps its zoom when the window is shown again. The timer runs only
// while the window is visible; hideEvent stops it.
void TMapWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Redraw();
    if (!fitted_) FitToWindow();
    Area->setFocus();
    timer_.start();
}

void TMapWindow::hideEvent(QHideEvent* e) {
    timer_.stop();
    QDialog::hideEvent(e);
}

bool TMapWindow::event(QEvent* e) {
    // Coming back to this window shows changes made elsewhere without waiting for the timer.
    if (e->type() == QEvent::WindowActivate) Redraw();
    return QDialog::event(e);
}

// A different part has a different extent, so the old zoom is given up and fitting is switched on
// again, even after zooming by hand.
void TMapWindow::PartChanged() {
    DepthBox->setEnabled(FromBox->value() != 0);
    view_.SetPart(static_cast<uint16_t>(FromBox->value()), DepthBox->value());
    fitted_ = false;
    autoFit_ = true;
    Redraw();
    FitToWindow();
}

// The timer, activation, showing and edits all come through here. When Refresh answers false the
// scene is left alone, so the frequent calls do not rebuild it.
void TMapWindow::Redraw() {
    if (!view_.Refresh()) return;
    Rebuild();
    // A large map's layout arrives after the window has opened: it is fitted then.
    if (!fitted_) FitToWindow();
    // Rebuild has made new boxes with plain borders, so this also brings back the highlight.
    if (shown_ != 0) ShowLocation(shown_);  // its text or exits may have changed
}

void TMapWindow::FitToWindow() {
    // Returns without setting fitted_, so the next Redraw that brings items tries again.
    if (scene_->items().isEmpty()) return;
    Area->fitInView(scene_->sceneRect(), Qt::KeepAspectRatio);
    // Replaces the whole transform with the limit: a small map that would fit at 3.0 is shown at
    // 1.6.
    if (Area->transform().m11() > MaxFitScale)
        Area->setTransform(QTransform::fromScale(MaxFitScale, MaxFitScale));
    fitted_ = true;
}

// Null for a number that is not drawn as an existing location, such as one outside the chosen part
// or a missing one.
QGraphicsItem* TMapWindow::LocationItem(uint16_t number) const {
    const auto it = boxes_.find(number);
    return it == boxes_.end() ? nullptr : it->second;
}

void TMapWindow::ShowLocation(uint16_t number) {
    shown_ = number;
    Details->setPlainText(GameToQt(view_.DetailsText(number)));
    // Sets the pen of every box, not just the chosen one, so that the previous highlight goes
    // away. The cast holds because Rebuild puts nothing but path items into boxes_. The start flag
    // stored on the box restores its thicker border.
    for (const auto& [n, box] : boxes_) {
        auto* path = static_cast<QGraphicsPathItem*>(box);
        QPen pen = path->pen();
        const bool start = path->data(NumberKey + 1).toBool();
        pen.setColor(n == number ? QColor(0x1a, 0x73, 0xe8) : Colour(map_colour::Box));
        pen.setWidthF(n == number ? 3.0 : start ? 2.5 : 1.0);
        path->setPen(pen);
    }
}

void TMapWindow::Rebuild() {
    // Clearing the scene deletes its items, so the pointers in boxes_ are dead from here on and
    // must go too, before anything looks them up.
    scene_->clear();
    boxes_.clear();
    Status->setText(GameToQt(view_.Status()));
    const GraphLayout& layout = view_.Layout();
    const MapGraph& graph = view_.Graph();
    // Without a usable layout the scene stays empty and only the status line speaks.
    if (!layout.ok) return;
    const double margin = 12;
    // The margin lies on all four sides: a layout of 100 by 50 gives a rectangle from (-12,-12)
    // that is 124 wide and 74 high.
    scene_->setSceneRect(-margin, -margin, layout.width + 2 * margin, layout.height + 2 * margin);

    QFont boxFont("DejaVu Sans");
    boxFont.setPixelSize(BoxFontSize);
    QFont wordFont = boxFont;
    wordFont.setPixelSize(WordFontSize);

    // Edges are added before the boxes, so the boxes lie on top of them and receive the clicks
    // where they overlap.
    for (const LayoutEdge& e : layout.edges) {
        // An edge's id is one character followed by its index in graph.edges, so an id ending in
        // 12 after that character finds edge 12. An id too short to hold an index gets the size of
        // the list, which the next line skips, as it does an index out of range.
        const size_t index = e.id.size() > 1 ? std::stoul(e.id.substr(1)) : graph.edges.size();
        if (index >= graph.edges.size()) continue;
        const MapEdge& edge = graph.edges[index];
        const QColor colour = Colour(ColourOf(edge));
        QPainterPath path;
        for (const auto& piece : e.splines) {
            if (piece.empty()) continue;
            path.moveTo(At(piece[0]));
            // A piece is a start point followed by groups of three: two control points and an end.
            // With 7 points, j is 1 and then 4, giving two curves; an incomplete last group is not
            // drawn.
            for (size_t j = 1; j + 2 < piece.size(); j += 3)
                path.cubicTo(At(piece[j]), At(piece[j + 1]), At(piece[j + 2]));
        }
        QPen pen(colour, 1.0);
        if (!edge.twoWay) pen.setStyle(Qt::DashLine);
        scene_->addPath(path, pen);
        // front() and back() need at least one piece with points. The start arrow runs from the
        // first point of the first piece, the end arrow from the last point of the last.
        if (!e.splines.empty() && !e.splines.front().empty()) {
            if (e.startArrow)
                scene_->addPolygon(ArrowHead(At(e.splines.front().front()), At(*e.startArrow)),
                                   QPen(colour, 1.0), QBrush(colour));
            if (e.endArrow)
                scene_->addPolygon(ArrowHead(At(e.splines.back().back()), At(*e.endArrow)),
                                   QPen(colour, 1.0), QBrush(colour));
        }
        // The movement words as Graphviz wrote them into the layout (UTF-8 from MapDot).
        for (const LayoutLabel& l : e.labels)
            scene_->addItem(CentredText(nullptr, QString::fromUtf8(l.text), wordFont,
                                        Colour(map_colour::Word), At(l.pos)));
    }

    for (const LayoutNode& n : layout.nodes) {
        const MapLocation* location = nullptr;
        // A leading X marks a location that exits lead to but that does not exist: X7 is the
        // missing location 7. Other names are decoded by MapView.
        const bool missing = !n.name.empty() && n.name[0] == 'X';
        const uint16_t number = missing ? static_cast<uint16_t>(std::stoul(n.name.substr(1)))
                                        : MapView::LocationOfNode(n.name);
        // The number alone is not enough: the entry must also agree with the node on whether the
        // location exists. A node without such an entry is not drawn.
        for (const MapLocation& l : graph.locations)
            if (l.number == number && l.exists == !missing) location = &l;
        if (!location) continue;
        QPainterPath shape;
        // The layout gives a node's centre, while QRectF wants its top left corner.
        const QRectF rect(n.x - n.width / 2, n.y - n.height / 2, n.width, n.height);
        shape.addRoundedRect(rect, 6, 6);
        QPen pen(Colour(missing ? map_colour::Missing : map_colour::Box),
                 location->start ? 2.5 : 1.0);
        if (missing) pen.setStyle(Qt::DashLine);
        const QColor fill =
            !missing && !location->reachable ? Colour(map_colour::Unreachable) : QColor(Qt::white);
        QGraphicsPathItem* box = scene_->addPath(shape, pen, QBrush(fill));
        const QColor text = missing               ? Colour(map_colour::Missing)
                            : location->reachable ? QColor(Qt::black)
                                                  : Colour(map_colour::UnreachableText);
        QStringList lines{QString::number(number)};
        if (missing) {
            lines << "(no such location)";
        } else {
            if (!location->caption.empty()) lines << GameToQt(location->caption);
            if (location->exitsBeyond > 0)
                lines << QString("(%1 %2 beyond)")
                             .arg(location->exitsBeyond)
                             .arg(location->exitsBeyond == 1 ? "exit" : "exits");
            // Only existing locations get a number and an entry in boxes_, so a missing one cannot
            // be clicked, opened or highlighted.
            box->setData(NumberKey, number);
            box->setData(NumberKey + 1, location->start);
            box->setToolTip(GameToQt(location->caption));
            boxes_[number] = box;
        }
        const double lineHeight = BoxFontSize * 1.25;
        // Centres the block of lines on the node. Three lines of 12.5 start 12.5 above the centre,
        // so the second falls on it; a single line starts at the centre itself.
        double y = n.y - lineHeight * (lines.size() - 1) / 2.0;
        for (const QString& line : lines) {
            // The texts are children of the box, so they are deleted with it and a click on them
            // finds its number.
            CentredText(box, line, boxFont, text, QPointF(n.x, y));
            y += lineHeight;
        }
    }
}

}  // namespace vm
