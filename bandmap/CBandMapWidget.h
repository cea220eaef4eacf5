// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The band map: a strip of the segment with what is on the air (a level
// trace drawn from the band map's model, not from the audio), the VFO and
// its passband, and the stations' calls where the operator knows them, the
// worked ones marked. The mouse wheel and the keys tune the VFO:
//   Left / Right          a fine step down / up (the wheel: a fine step a notch)
//   Page Down / Page Up   a coarse step (Ctrl with the wheel)
//   Ctrl+Left / Ctrl+Right  the next signal down / up
//   Home                  back to the run frequency
//   Space                 says the frequency and the station under the VFO
// The widget tunes the VFO it is given and says so with tuned(); whoever
// feeds the receiver follows that signal.

#include <QString>
#include <QWidget>
#include <vector>

#include "band/FrequencyEntry.h"

class CBandMap;
class CVfo;

class CBandMapWidget : public QWidget {
    Q_OBJECT
public:
    CBandMapWidget(CBandMap& map, CVfo& vfo, QWidget* parent = nullptr);

    // The air's time shown; repaints.
    void SetTime(double seconds);
    double Time() const { return m_dTime; }

    // What Space says: the VFO's frequency and the station under it.
    QString Describe() const;

    // One of the keys above, as from the map (ctrl: with Ctrl held); false
    // for any other key. A window sends its own keys for the map here.
    bool TuneKey(int key, bool ctrl);
    // A frequency typed elsewhere (the call field): tunes there when it is
    // one inside the segment; see CVfo::TuneTyped.
    EFrequencyEntry TuneTyped(const QString& typed, QString& error);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void tuned(qint64 hz);
    // The text said on request, for the window's announcer.
    void described(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The VFO moved (or not): the model, the accessible text and the picture follow.
    void AfterTune(bool changed);
    void UpdateAccessibleText();
    double XOf(qint64 hz) const;
    qint64 HzAt(double x) const;

    CBandMap& m_map;
    CVfo& m_vfo;
    double m_dTime = 0;
    int m_nWheelEighths = 0;
    // The trace's bins, kept between frames so painting allocates nothing new.
    std::vector<float> m_trace;
};
