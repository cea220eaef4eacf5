// SPDX-License-Identifier: GPL-3.0-or-later
#include "recorder/MciCommands.h"

#include "platform/MessageBox.h"
#include "res/Resource.h"
#include "res/StringTable.h"

// The operations fill the parameter block their command needs and pass it through Send, which
// turns an MCI error into a shown box and the 1 or 0 handed back to callers. Playing and recording
// set the time format first, because the device reads their positions in its current unit.
// Commands with MCI_NOTIFY return at once and later post a notice to the window in dwCallback;
// those with MCI_WAIT return when the work is done. The device id is always a parameter here, so
// keeping g_nMciDevice up to date is left to the callers.
MCIDEVICEID g_nMciDevice = 0;
const char g_szEmpty[] = "";

namespace {

// Sends one command and shows its failure; 1 on success.
int Send(HWND hwnd, MCIDEVICEID id, UINT message, DWORD_PTR flags, void* param) {
    const MCIERROR error = mciSendCommandA(id, message, flags, reinterpret_cast<DWORD_PTR>(param));
    if (error == 0) return 1;
    MciShowError(hwnd, error);
    return 0;
}

}  // namespace

int MciOpenWave(HWND hwnd, const char* element, MCIDEVICEID* id) {
    MCI_OPEN_PARMS open{};
    open.lpstrDeviceType = "waveaudio";
    open.lpstrElementName = element;
    // The id is 0 because no device exists yet; the new one comes back in open.wDeviceID and is
    // copied out only on success.
    if (!Send(hwnd, 0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, &open)) return 0;
    *id = open.wDeviceID;
    return 1;
}

int MciSetTimeFormat(HWND hwnd, MCIDEVICEID id) {
    MCI_SET_PARMS set{};
    set.dwTimeFormat = MCI_FORMAT_MILLISECONDS;
    return Send(hwnd, id, MCI_SET, MCI_SET_TIME_FORMAT, &set);
}

int MciSetRecordFormat(HWND hwnd, MCIDEVICEID id) {
    MCI_WAVE_SET_PARMS set{};
    set.dwTimeFormat = MCI_FORMAT_MILLISECONDS;
    set.wFormatTag = WAVE_FORMAT_PCM;
    set.nChannels = 1;
    set.nSamplesPerSec = 11025;
    // Follows from the other fields: 1 channel of 16 bits is 2 bytes a block, and 11025 blocks of
    // 2 bytes are 22050 bytes a second. Change them together.
    set.nAvgBytesPerSec = 22050;
    set.nBlockAlign = 2;
    set.wBitsPerSample = 16;
    // The device reads only the fields whose flag is set, so a field added above needs its flag
    // here.
    const DWORD flags = MCI_SET_TIME_FORMAT | MCI_WAVE_SET_FORMATTAG | MCI_WAVE_SET_CHANNELS |
                        MCI_WAVE_SET_SAMPLESPERSEC | MCI_WAVE_SET_AVGBYTESPERSEC |
                        MCI_WAVE_SET_BLOCKALIGN | MCI_WAVE_SET_BITSPERSAMPLE;
    return Send(hwnd, id, MCI_SET, flags, &set);
}

int MciPlayFrom(HWND hwnd, MCIDEVICEID id, DWORD from) {
    // Without this, from could be taken in another unit, such as bytes or samples; if it fails,
    // nothing is played.
    if (!MciSetTimeFormat(hwnd, id)) return 0;
    MCI_PLAY_PARMS play{};
    play.dwCallback = reinterpret_cast<DWORD_PTR>(hwnd);
    play.dwFrom = from;
    return Send(hwnd, id, MCI_PLAY, MCI_NOTIFY | MCI_FROM, &play);
}

int MciRecordTo(HWND hwnd, MCIDEVICEID id, DWORD to) {
    if (!MciSetRecordFormat(hwnd, id)) return 0;
    MCI_RECORD_PARMS record{};
    record.dwCallback = reinterpret_cast<DWORD_PTR>(hwnd);
    record.dwTo = to;
    return Send(hwnd, id, MCI_RECORD, MCI_NOTIFY | MCI_TO, &record);
}

void MciStop(HWND hwnd, MCIDEVICEID id) { Send(hwnd, id, MCI_STOP, MCI_WAIT, nullptr); }

int MciStopNotify(HWND hwnd, MCIDEVICEID id, HWND notifyWnd) {
    MCI_GENERIC_PARMS stop{};
    stop.dwCallback = reinterpret_cast<DWORD_PTR>(notifyWnd);
    return Send(hwnd, id, MCI_STOP, MCI_NOTIFY, &stop);
}

DWORD MciMode(HWND hwnd, MCIDEVICEID id) {
    MCI_STATUS_PARMS status{};
    status.dwItem = MCI_STATUS_MODE;
    if (!Send(hwnd, id, MCI_STATUS, MCI_STATUS_ITEM, &status)) return 0;
    return static_cast<DWORD>(status.dwReturn);
}

int MciSaveFile(HWND hwnd, MCIDEVICEID id, const char* fileName) {
    MCI_SAVE_PARMS save{};
    save.lpfilename = fileName;
    return Send(hwnd, id, MCI_SAVE, MCI_SAVE_FILE | MCI_WAIT, &save);
}

void MciClose(HWND hwnd, MCIDEVICEID id) { Send(hwnd, id, MCI_CLOSE, MCI_WAIT, nullptr); }

void MciShowError(HWND hwnd, MCIERROR error) {
    char caption[80];
    if (LoadStringA(IDS_MMIO_ERROR, caption, sizeof caption) == 0) caption[0] = '\0';
    char text[256];
    mciGetErrorStringA(error, text, sizeof text);
    ShowMessageBox(hwnd, text, caption, MB_OK | MB_ICONWARNING);
}
