/*
 * Each public drawing call of TCanvas hands its work to a virtual Do method and then runs
 * OnChange; the pen position is tracked here rather than in the subclasses. PainterCanvas carries
 * out those calls with one QPainter on a Qt paint device. The painter is opened either on the
 * first drawing or by an explicit Open, and any drawing while no painter is open is ignored. Text
 * is measured on the same device it is painted on.
 */
#include "platform/gui/canvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/gui/graphic.h"

void TCanvas::MoveTo(int x, int y) {
    penPos_ = {x, y};
    // Moving the pen draws nothing, so OnChange is not run.
    DoMoveTo(penPos_);
}

void TCanvas::LineTo(int x, int y) {
    // The line starts from the old pen position, which is updated only after the line is drawn.
    DoLineTo(penPos_, {x, y});
    penPos_ = {x, y};
    Changed();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    DoRectangle({x1, y1, x2, y2});
    Changed();
}

void TCanvas::FillRect(const TRect &rect) {
    DoFillRect(rect);
    Changed();
}

void TCanvas::Polygon(const std::vector<TPoint> &points) {
    DoPolygon(points);
    Changed();
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    DoSetPixel({x, y}, color);
    Changed();
}

void TCanvas::TextOut(int x, int y, const QString &text) {
    DoTextOut({x, y}, text);
    // The pen moves right by the text's width on the metrics device, and its y stays the same.
    penPos_ = {x + TextWidth(text), y};
    Changed();
}

int TCanvas::TextWidth(const QString &text) const {
    // Measuring on the canvas's own device keeps widths right on devices with a different
    // resolution, such as a printer.
    return QFontMetrics(font_.ToQFont(), MetricsDevice()).horizontalAdvance(text);
}

// Every text has the same line height in a given font, so the text itself is not used.
int TCanvas::TextHeight(const QString &) const {
    return QFontMetrics(font_.ToQFont(), MetricsDevice()).height();
}

int TCanvas::TextAscent() const {
    return QFontMetrics(font_.ToQFont(), MetricsDevice()).ascent();
}

void TCanvas::Draw(int x, int y, const TGraphic &graphic) {
    DoDraw({x, y}, graphic);
    Changed();
}

void TCanvas::StretchDraw(const TRect &rect, const TGraphic &graphic) {
    DoStretchDraw(rect, graphic);
    Changed();
}

namespace gui {
namespace {

// The pixels [left, right) x [top, bottom) of a rectangle given by any two corners.
QRect PixelRect(const TRect &rect) {
    // For the corners (10,5) and (4,8) this gives QRect(4,5,6,3), covering x from 4 to 9 and y
    // from 5 to 7.
    const int left = std::min(rect.Left, rect.Right), right = std::max(rect.Left, rect.Right);
    const int top = std::min(rect.Top, rect.Bottom), bottom = std::max(rect.Top, rect.Bottom);
    return QRect(left, top, right - left, bottom - top);
}

}  // namespace

PainterCanvas::PainterCanvas(QPaintDevice *device, bool openOnDemand)
    : device_(device), openOnDemand_(openOnDemand) {}

PainterCanvas::~PainterCanvas() {
    Close();
}

bool PainterCanvas::Open() {
    // Opening again while already open keeps the current painter and its transform.
    if (painter_) return true;
    // A device of zero size cannot be painted on, so Open fails without creating a painter.
    if (device_->width() <= 0 || device_->height() <= 0) return false;
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(device_)) return false;
    // A printer keeps its paint engine from one document to the next, with the colours the last
    // document ended in; a new painter's default pen and brush would not be sent to it, so they
    // are sent once explicitly.
    painter->setPen(Qt::NoPen);
    painter->setPen(QPen());
    painter->setBrush(Qt::SolidPattern);
    painter->setBrush(QBrush());
    painter_ = std::move(painter);
    return true;
}

bool PainterCanvas::Close() {
    if (!painter_) return true;
    // The painter is dropped even when end fails, so the next Open starts fresh.
    const bool finished = painter_->end();
    painter_.reset();
    return finished;
}

void PainterCanvas::SetTransform(const QTransform &transform) {
    if (painter_) painter_->setTransform(transform);
}

QPainter *PainterCanvas::Active() {
    if (!painter_ && openOnDemand_) Open();
    return painter_.get();
}

TColor PainterCanvas::Pixel(int x, int y) const {
    // Only an image can be read back; any other device gives -1.
    if (device_->devType() != QInternal::Image) return -1;
    const auto *image = static_cast<const QImage *>(device_);
    if (!image->valid(x, y)) return -1;
    const QRgb rgb = image->pixel(x, y);
    // Red goes in the low byte and blue in the third, so pure red becomes 0x0000FF.
    return static_cast<TColor>(qRed(rgb) | qGreen(rgb) << 8 | qBlue(rgb) << 16);
}

void PainterCanvas::DoLineTo(TPoint from, TPoint to) {
    QPainter *painter = Active();
    // A line of zero length paints nothing, not even a single dot.
    if (!painter || Pen().Style() == psClear || from == to) return;
    painter->setPen(Pen().ToQPen());
    if (Pen().Width() > 1) {
        painter->drawLine(from.X, from.Y, to.X, to.Y);
        return;
    }
    // One-pixel lines stop one step short of the end point along their major axis.
    const int dx = to.X - from.X, dy = to.Y - from.Y;
    // For a line from (0,0) to (10,4) there are 10 steps; the last point is (9, 3.6), which rounds
    // to (9,4).
    const int steps = std::max(std::abs(dx), std::abs(dy));
    const QPointF last(from.X + dx * double(steps - 1) / steps, from.Y + dy * double(steps - 1) / steps);
    painter->drawLine(QPointF(from.X, from.Y), QPointF(std::round(last.x()), std::round(last.y())));
}

void PainterCanvas::DoRectangle(const TRect &rect) {
    QPainter *painter = Active();
    const QRect pixels = PixelRect(rect);
    if (!painter || pixels.isEmpty()) return;
    // The fill is painted before the outline so that the outline is drawn over it.
    if (Brush().Style() == bsSolid) painter->fillRect(pixels, ToQColor(Brush().Color()));
    if (Pen().Style() == psClear) return;
    painter->setPen(Pen().ToQPen());
    painter->setBrush(Qt::NoBrush);
    // Shrinking the rectangle by one keeps the one-pixel outline inside the covered pixels:
    // QRect(0,0,10,10) is outlined from 0 to 9.
    painter->drawRect(pixels.adjusted(0, 0, -1, -1));
}

void PainterCanvas::DoFillRect(const TRect &rect) {
    QPainter *painter = Active();
    if (!painter || Brush().Style() != bsSolid) return;
    painter->fillRect(PixelRect(rect), ToQColor(Brush().Color()));
}

void PainterCanvas::DoPolygon(const std::vector<TPoint> &points) {
    QPainter *painter = Active();
    if (!painter || points.empty()) return;
    QPolygon polygon;
    for (const TPoint &p : points) polygon << QPoint(p.X, p.Y);
    painter->setPen(Pen().ToQPen());
    // With no solid brush the outline is drawn but the inside is left empty.
    painter->setBrush(Brush().Style() == bsSolid ? QBrush(ToQColor(Brush().Color())) : QBrush(Qt::NoBrush));
    painter->drawPolygon(polygon);
}

void PainterCanvas::DoSetPixel(TPoint at, TColor color) {
    // A single-pixel fill sets the colour directly and does not depend on the pen.
    if (QPainter *painter = Active()) painter->fillRect(at.X, at.Y, 1, 1, ToQColor(color));
}

void PainterCanvas::DoTextOut(TPoint at, const QString &text) {
    QPainter *painter = Active();
    if (!painter || text.isEmpty()) return;
    const QFont font = Font().ToQFont();
    const QFontMetrics metrics(font, device_);
    // The background box is as wide as the text and as tall as the font's line height, starting at
    // the top-left corner.
    if (Brush().Style() == bsSolid)
        painter->fillRect(at.X, at.Y, metrics.horizontalAdvance(text), metrics.height(),
                          ToQColor(Brush().Color()));
    painter->setFont(font);
    painter->setPen(ToQColor(Font().Color()));
    // Qt places the baseline at y; the canvas places the top of the text cell there.
    painter->drawText(at.X, at.Y + metrics.ascent(), text);
}

void PainterCanvas::DoDraw(TPoint at, const TGraphic &graphic) {
    // The graphic is drawn into a rectangle of its own size, so it is not scaled.
    DoStretchDraw({at.X, at.Y, at.X + graphic.Width(), at.Y + graphic.Height()}, graphic);
}

void PainterCanvas::DoStretchDraw(const TRect &rect, const TGraphic &graphic) {
    QPainter *painter = Active();
    const QRect target = PixelRect(rect);
    if (!painter || graphic.Empty() || target.isEmpty()) return;
    // The smooth-scaling hint stays on the painter for any later drawing.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawImage(target, graphic.ToQImage());
}

}  // namespace gui
