// SPDX-License-Identifier: GPL-3.0-or-later
#include "review/CReviewPlayer.h"

#include <QDir>
#include <QTemporaryFile>

#include "review/ReviewFiles.h"

// Plays a sound by writing it to a temporary WAVE file, opening that as an MCI device and starting
// playback without waiting for its end. m_nDevice holds the state: it is 0 while nothing is open,
// and Stop brings it back there. While a sound plays, the timer asks for the device's mode every
// 50 ms and closes the device when it is no longer playing. The timer needs a running Qt event
// loop in the player's thread.
CReviewPlayer::CReviewPlayer() {
    m_endWatch.setInterval(50);
    QObject::connect(&m_endWatch, &QTimer::timeout, [this] { CloseWhenEnded(); });
}

CReviewPlayer::~CReviewPlayer() { Stop(); }

void CReviewPlayer::CloseWhenEnded() {
    MCI_STATUS_PARMS status{};
    status.dwItem = MCI_STATUS_MODE;
    // Only a successful answer of MCI_MODE_PLAY keeps the device open; a failed query closes it
    // too, so the timer cannot run on after an error.
    if (m_nDevice != 0 &&
        mciSendCommandA(m_nDevice, MCI_STATUS, MCI_STATUS_ITEM,
                        reinterpret_cast<DWORD_PTR>(&status)) == 0 &&
        status.dwReturn == MCI_MODE_PLAY)
        return;
    Stop();
}

void CReviewPlayer::Stop() {
    m_endWatch.stop();
    if (m_nDevice == 0) return;
    MCI_GENERIC_PARMS close{};
    mciSendCommandA(m_nDevice, MCI_CLOSE, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&close));
    m_nDevice = 0;
}

int CReviewPlayer::Play(const std::vector<std::int16_t>& samples, std::string& error) {
    // Closes the previous device first, as its id would otherwise be overwritten below and never
    // closed.
    Stop();
    // The device reads the file when it opens; a private temporary file.
    QTemporaryFile file(QDir::tempPath() + "/voxhive-review-XXXXXX.wav");
    const std::string bytes = WaveBytes(samples.data(), samples.size());
    if (!file.open() ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !file.flush()) {
        error = "the sound could not be prepared: " + file.errorString().toStdString();
        return 0;
    }
    const std::string path = file.fileName().toStdString();
    MCI_OPEN_PARMS open{};
    open.lpstrDeviceType = "waveaudio";
    open.lpstrElementName = path.c_str();
    char text[256];
    // MCI_WAIT holds this call until the open is complete, which has to be before file goes out of
    // scope and is deleted.
    MCIERROR e = mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT | MCI_WAIT,
                                 reinterpret_cast<DWORD_PTR>(&open));
    if (e == 0) {
        m_nDevice = open.wDeviceID;
        // No notice: the main window takes every notice for the recorder's.
        MCI_PLAY_PARMS play{};
        e = mciSendCommandA(m_nDevice, MCI_PLAY, 0, reinterpret_cast<DWORD_PTR>(&play));
    }
    if (e == 0) m_endWatch.start();
    if (e != 0) {
        mciGetErrorStringA(e, text, sizeof text);
        error = text;
        // Closes the device if it opened but would not play; if the open failed, m_nDevice is
        // still 0 and there is nothing to close.
        Stop();
        return 0;
    }
    return 1;
}
