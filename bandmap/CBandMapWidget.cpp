// SPDX-License-Identifier: GPL-3.0-or-later
#include "bandmap/CBandMapWidget.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>

#include "band/CBandMap.h"
#include "band/CVfo.h"

namespace {
// Paints the band strip and turns wheel, mouse and key input into tuning. The handlers move the
// CVfo and hand its answer to AfterTune, which brings the model, the accessible text and the
// picture up to date and then emits tuned(). Painting and descriptions read the model at the time
// last given to SetTime. The map and the VFO are held by reference, so they must live as long as
// the widget uses them; a VFO moved elsewhere does not reach the model by itself.
constexpr int kScaleHeight = 18;
constexpr int kLabelHeight = 14;
constexpr int kLabelRows = 2;
// The trace's top: a signal this strong fills the strip.
constexpr double kTopDb = 60;

// kHz with as many decimals as the Hz need, one at least: 14205.0, 14205.45.
QString KiloHertz(qint64 hz) {
    int decimals = 3;
    // Drops a decimal for each trailing zero in the Hz, down to one: 14205450 divides by 10 but
    // not by 100, so two remain.
    for (qint64 unit = 10; decimals > 1 && hz % unit == 0; unit *= 10) --decimals;
    return QString::number(double(hz) / 1000.0, 'f', decimals);
}
}  // namespace

CBandMapWidget::CBandMapWidget(CBandMap& map, CVfo& vfo, QWidget* parent)
    : QWidget(parent), m_map(map), m_vfo(vfo) {
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background, so paintEvent has to fill the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(tr("Band map"));
    setToolTip(
        tr("Band map: the wheel or Left and Right tune, Page Up and Page Down tune in "
           "big steps, Ctrl with Left or Right jumps to the next signal, Home returns to "
           "the run frequency, Space says where you are"));
    // AfterTune passes on later changes only, so the model needs the starting VFO here, before the
    // description is made from it.
    m_map.SetVfo(m_vfo.Frequency(), m_vfo.PassbandLowHz(), m_vfo.PassbandHighHz());
    UpdateAccessibleText();
}

QSize CBandMapWidget::sizeHint() const { return QSize(800, 120); }
QSize CBandMapWidget::minimumSizeHint() const { return QSize(200, 70); }

// Repaints but leaves the accessible text alone; that is renewed on tuning and on Space.
void CBandMapWidget::SetTime(double seconds) {
    m_dTime = seconds;
    update();
}

double CBandMapWidget::XOf(qint64 hz) const {
    const auto& seg = m_map.Segment();
    return double(hz - seg.fromHz) * width() / double(seg.WidthHz());
}

qint64 CBandMapWidget::HzAt(double x) const {
    const auto& seg = m_map.Segment();
    return seg.fromHz + qint64(x * double(seg.WidthHz()) / std::max(1, width()));
}

QString CBandMapWidget::Describe() const {
    const QString where = tr("%1 kHz").arg(KiloHertz(m_vfo.Frequency()));
    SBandSignal s;
    if (!m_map.StationUnderVfo(m_dTime, s)) return tr("%1, no station").arg(where);
    // Positive when the station is above the VFO: 14205120 against 14205000 reads "120 Hz up".
    const qint64 off = s.hz - m_vfo.Frequency();
    const QString who = s.call.empty() ? tr("a station") : QString::fromStdString(s.call);
    QString text = off == 0 ? tr("%1, %2 on frequency").arg(where, who)
                            : tr("%1, %2 %3 Hz %4")
                                  .arg(where, who)
                                  .arg(std::abs(off))
                                  .arg(off > 0 ? tr("up") : tr("down"));
    if (s.worked) text += tr(", worked");
    return text;
}

void CBandMapWidget::UpdateAccessibleText() {
    setAccessibleDescription(Describe());
    if (QAccessible::isActive()) {
        QAccessibleEvent ev(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&ev);
    }
}

// tuned() comes last, so its receivers find the model and the text already at the new frequency.
void CBandMapWidget::AfterTune(bool changed) {
    if (!changed) return;
    m_map.SetVfo(m_vfo.Frequency(), m_vfo.PassbandLowHz(), m_vfo.PassbandHighHz());
    UpdateAccessibleText();
    update();
    emit tuned(m_vfo.Frequency());
}

void CBandMapWidget::wheelEvent(QWheelEvent* event) {
    // 120 eighths of a degree a notch; touchpads send less at a time.
    m_nWheelEighths += event->angleDelta().y();
    const int notches = m_nWheelEighths / 120;
    // The remainder stays for the next event and keeps its sign: three moves of 50 give one notch
    // and leave 30, and -150 gives one down and leaves -30.
    m_nWheelEighths -= notches * 120;
    // Accepted even without a full notch, so a parent does not scroll on the small moves.
    if (notches == 0) return event->accept();
    const bool coarse = event->modifiers() & Qt::ControlModifier;
    AfterTune(coarse ? m_vfo.StepCoarse(notches) : m_vfo.StepFine(notches));
    event->accept();
}

void CBandMapWidget::mousePressEvent(QMouseEvent* event) {
    // A click tunes there, to 100 Hz as a runner's dial is set.
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // Integer division rounds down: 14205678 becomes 14205600. SetFrequency then clamps the result
    // to the segment.
    AfterTune(m_vfo.SetFrequency(HzAt(event->position().x()) / 100 * 100));
    event->accept();
}

bool CBandMapWidget::TuneKey(int key, bool ctrl) {
    switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Right: {
            const bool up = key == Qt::Key_Right;
            if (ctrl)
                AfterTune(m_vfo.JumpToSignal(m_map.SignalFrequencies(m_dTime), up));
            else
                AfterTune(m_vfo.StepFine(up ? 1 : -1));
            return true;
        }
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            AfterTune(m_vfo.StepCoarse(key == Qt::Key_PageUp ? 1 : -1));
            return true;
        case Qt::Key_Home:
            AfterTune(m_vfo.ReturnToRun());
            return true;
        case Qt::Key_Space:
            // Time may have passed since the last tuning and stations come and go, so the text is
            // made anew before it is said.
            UpdateAccessibleText();
            emit described(accessibleDescription());
            return true;
        default:
            return false;
    }
}

EFrequencyEntry CBandMapWidget::TuneTyped(const QString& typed, QString& error) {
    const std::int64_t before = m_vfo.Frequency();
    std::string why;
    const EFrequencyEntry e = m_vfo.TuneTyped(typed.toStdString(), why);
    error = QString::fromStdString(why);
    // The VFO answers Frequency even when it was already there, so the old value decides whether
    // anything changed.
    if (e == EFrequencyEntry::Frequency) AfterTune(m_vfo.Frequency() != before);
    return e;
}

void CBandMapWidget::keyPressEvent(QKeyEvent* event) {
    // A key the map does not use goes on to QWidget, so it is not swallowed here.
    if (!TuneKey(event->key(), event->modifiers() & Qt::ControlModifier))
        return QWidget::keyPressEvent(event);
    event->accept();
}

void CBandMapWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    const QColor back(16, 24, 40);
    p.fillRect(rect(), back);
    const int w = width();
    const int top = kLabelHeight * kLabelRows;
    const int bottom = height() - kScaleHeight;
    const int strip = std::max(1, bottom - top);
    const auto& seg = m_map.Segment();

    // The trace, one bin a pixel column.
    m_trace.resize(size_t(std::max(1, w)));
    m_map.LevelTrace(m_dTime, seg.fromHz, seg.toHz, int(m_trace.size()), m_trace.data());
    QPainterPath path;
    path.moveTo(0, bottom);
    for (int x = 0; x < int(m_trace.size()); ++x) {
        // Levels below 0 dB lie on the base line and those above 60 fill the strip; 30 dB reaches
        // half way.
        const double level = std::clamp(double(m_trace[size_t(x)]) / kTopDb, 0.0, 1.0);
        path.lineTo(x + 0.5, bottom - level * strip);
    }
    path.lineTo(w, bottom);
    path.closeSubpath();
    p.fillPath(path, QColor(60, 170, 110, 170));
    p.setPen(QColor(120, 230, 160));
    p.drawPath(path);

    // The passband, then the VFO over it.
    const qint64 vfo = m_vfo.Frequency();
    const double pbLow = XOf(vfo + m_vfo.PassbandLowHz());
    const double pbHigh = XOf(vfo + m_vfo.PassbandHighHz());
    // On a wide segment the passband may shrink below a pixel or two, so it is drawn at least 2
    // wide.
    p.fillRect(QRectF(pbLow, top, std::max(2.0, pbHigh - pbLow), strip), QColor(255, 255, 255, 50));
    if (m_vfo.HasRunFrequency()) {
        p.setPen(QPen(QColor(240, 200, 60), 1, Qt::DashLine));
        const double rx = XOf(m_vfo.RunFrequency());
        p.drawLine(QPointF(rx, top), QPointF(rx, bottom));
    }
    p.setPen(QPen(QColor(255, 80, 80), 2));
    const double vx = XOf(vfo);
    p.drawLine(QPointF(vx, 0), QPointF(vx, bottom));

    // The scale: a tick every 5 kHz, a figure every 10 kHz or more, as far
    // apart as a figure needs on a narrow strip.
    p.setPen(pal.color(QPalette::Disabled, QPalette::WindowText).lighter(160));
    QFont small = font();
    small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.8));
    p.setFont(small);
    const double figureWidth = QFontMetrics(small).horizontalAdvance("14350") + 20;
    qint64 figureEvery = 10000;
    for (qint64 every : {10000, 25000, 50000, 100000, 250000, 500000}) {
        // Set before the test, so if no spacing is wide enough the last, 500 kHz, stands. With 350
        // kHz over 800 pixels, 10 kHz takes about 23 pixels and 25 kHz about 57.
        figureEvery = every;
        if (XOf(seg.fromHz + every) - XOf(seg.fromHz) >= figureWidth) break;
    }
    // Rounds up to the first multiple of 5 kHz in the segment: from 14001000 it starts at
    // 14005000.
    for (qint64 hz = (seg.fromHz + 4999) / 5000 * 5000; hz <= seg.toHz; hz += 5000) {
        const double x = XOf(hz);
        const bool figure = hz % figureEvery == 0;
        p.drawLine(QPointF(x, bottom), QPointF(x, bottom + (figure ? 6 : 3)));
        if (figure) {
            // Kept whole at the strip's ends.
            double left = x - 40;
            int align = Qt::AlignHCenter;
            if (x < 40) left = 0, align = Qt::AlignLeft;
            if (x > w - 40) left = w - 80, align = Qt::AlignRight;
            p.drawText(QRectF(left, bottom + 4, 80, kScaleHeight - 4), align,
                       QString::number(hz / 1000));
        }
    }

    // The calls the operator knows, over their signals, in the first row with
    // room (a crowded stretch shows what fits); worked ones dimmed and struck.
    const QFontMetrics metrics(small);
    double rowEnd[kLabelRows];
    // Far left of the strip, so each row starts empty.
    std::fill(rowEnd, rowEnd + kLabelRows, -1e9);
    for (const SBandSignal& s : m_map.Signals(m_dTime)) {
        if (s.call.empty()) continue;
        const QString text = QString::fromStdString(s.call);
        const double half = metrics.horizontalAdvance(text) / 2.0 + 2;
        // 1500 Hz above the dial is the middle of the VFO's starting passband, 300 to 2700 Hz, so
        // the call stands over the signal and not over its dial frequency.
        const double x = XOf(s.hz + 1500);
        int row = 0;
        // Kept whole at the strip's ends.
        const double left = std::clamp(x - half, 0.0, std::max(0.0, w - 2 * half));
        while (row < kLabelRows && rowEnd[row] > left) ++row;
        if (row == kLabelRows) continue;
        // Only the last label's right end is kept, so a later label starting left of it tries the
        // next row, or is left out after the second.
        rowEnd[row] = left + 2 * half;
        QFont f = small;
        f.setStrikeOut(s.worked);
        p.setFont(f);
        p.setPen(s.worked ? QColor(140, 140, 150) : QColor(250, 250, 250));
        p.drawText(QRectF(left, row * kLabelHeight, 2 * half, kLabelHeight), Qt::AlignCenter, text);
        p.setPen(QColor(250, 250, 250, 90));
        // Joins a first-row call to the strip, from 14 down to 28; a second-row call already ends
        // at 28.
        p.drawLine(QPointF(x, (row + 1) * kLabelHeight), QPointF(x, top));
    }
    if (hasFocus()) {
        p.setPen(QPen(pal.color(QPalette::Highlight), 1));
        // A one-pixel outline reaches a pixel beyond the rectangle's size, so it is drawn in by
        // one to keep the right and bottom edges visible.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
