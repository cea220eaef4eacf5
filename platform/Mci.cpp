// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Mci.h"

#include <strings.h>

#include <cstring>
#include <map>
#include <mutex>

#include "platform/CMciWaveDevice.h"

namespace {

// Routes each command by device id through one table that owns the open devices. MCI_OPEN makes a
// backend, picks an unused id and enters the device in the table only after its own Open has
// succeeded. Other commands look the device up and run on it, and a successful MCI_CLOSE takes it
// out again. A separate constant table turns error codes into text.
std::mutex g_mciMutex;  // guards the table and the factory, never held over a command
// Never destroyed: a device left open at exit is not stopped after the sound
// layer below it has gone.
auto& g_devices = *new std::map<MCIDEVICEID, std::unique_ptr<CMciWaveDevice>>;
// Last id tried. Ids count up from 1, so a closed device's id is not given out again until the
// counter wraps.
MCIDEVICEID g_nLastId = 0;
MciBackendFactory g_factory;

struct ErrorText {
    MCIERROR code;
    const char* text;
};

// An error code added to Mci.h needs an entry here, or mciGetErrorStringA answers FALSE with the
// general text.
const ErrorText kErrorTexts[] = {
    {MCIERR_INVALID_DEVICE_ID, "The device identifier does not name an open device."},
    {MCIERR_UNRECOGNIZED_COMMAND, "The device does not recognize the command."},
    {MCIERR_HARDWARE, "The sound device reports a fault."},
    {MCIERR_INVALID_DEVICE_NAME, "The device type is not known; only \"waveaudio\" is."},
    {MCIERR_OUT_OF_MEMORY, "There is not enough memory for the command."},
    {MCIERR_CANNOT_LOAD_DRIVER, "The sound device could not be started."},
    {MCIERR_UNSUPPORTED_FUNCTION, "The device cannot carry out the command."},
    {MCIERR_FILE_NOT_FOUND, "The file cannot be found. Check the folder and the file name."},
    {MCIERR_DEVICE_NOT_READY, "The device is not ready."},
    {MCIERR_INTERNAL, "An internal error occurred in the device."},
    {MCIERR_OUTOFRANGE, "A value of the command is out of range."},
    {MCIERR_FLAGS_NOT_COMPATIBLE, "The flags of the command cannot be used together."},
    {MCIERR_FILE_NOT_SAVED,
     "The file was not saved. Check that the folder can be written and the disk is not full."},
    {MCIERR_BAD_TIME_FORMAT, "The time format is not supported; use milliseconds."},
    {MCIERR_INVALID_FILE,
     "The file cannot be played: it is not a WAVE file, or it is damaged, or its sound format is "
     "not supported."},
    {MCIERR_NULL_PARAMETER_BLOCK, "The command was sent without its parameters."},
    {MCIERR_NONAPPLICABLE_FUNCTION,
     "The command does not apply to the device in its present state."},
    {MCIERR_FILENAME_REQUIRED, "The command needs a file name."},
    {MCIERR_WAVE_OUTPUTSUNSUITABLE, "No sound output device is available to play the sound."},
    {MCIERR_WAVE_INPUTSUNSUITABLE, "No sound input device is available to record from."},
    {MCIERR_WAVE_BADFORMAT, "The sound format is not supported for recording."},
};

MCIERROR OpenDevice(DWORD_PTR flags, DWORD_PTR param) {
    if (!param) return MCIERR_NULL_PARAMETER_BLOCK;
    auto* open = reinterpret_cast<MCI_OPEN_PARMS*>(param);
    const char* element = (flags & MCI_OPEN_ELEMENT) ? open->lpstrElementName : nullptr;
    // With MCI_OPEN_TYPE the type must be "waveaudio" in any letter case, and the element may be
    // missing. Without it, a non-empty element name has to be there to imply the type.
    if (flags & MCI_OPEN_TYPE) {
        if (!open->lpstrDeviceType || strcasecmp(open->lpstrDeviceType, "waveaudio") != 0) {
            return MCIERR_INVALID_DEVICE_NAME;
        }
    } else if (!element || !*element) {
        return MCIERR_INVALID_DEVICE_NAME;
    }

    std::unique_ptr<CMciBackend> backend;
    {
        std::lock_guard lock(g_mciMutex);
        // The factory runs under the lock, so it must not send commands or call
        // SetMciBackendFactory: the mutex is not recursive.
        backend = g_factory ? g_factory() : MakeSdlMciBackend();
    }
    if (!backend) return MCIERR_CANNOT_LOAD_DRIVER;
    if (const MCIERROR error = backend->CommandError(MCI_OPEN)) return error;

    MCIDEVICEID id;
    {
        std::lock_guard lock(g_mciMutex);
        // After a wrap the counter can reach 0 or the id of a device still open; both are passed
        // over.
        do {
            id = ++g_nLastId;
        } while (id == 0 || g_devices.count(id));
    }
    auto device = std::make_unique<CMciWaveDevice>(id, std::move(backend));
    // On failure the device and its backend are destroyed here, before the table has seen them;
    // the id is simply used up.
    if (const MCIERROR error = device->Open(element)) return error;
    {
        std::lock_guard lock(g_mciMutex);
        g_devices[id] = std::move(device);
    }
    // Written only on success, so a failed open leaves the caller's wDeviceID as it was.
    open->wDeviceID = id;
    return 0;
}

}  // namespace

MCIERROR mciSendCommandA(MCIDEVICEID id, UINT message, DWORD_PTR flags, DWORD_PTR param) {
    if (message == MCI_OPEN) return OpenDevice(flags, param);

    CMciWaveDevice* device = nullptr;
    {
        std::lock_guard lock(g_mciMutex);
        auto it = g_devices.find(id);
        if (it != g_devices.end()) device = it->second.get();
    }
    if (!device) return MCIERR_INVALID_DEVICE_ID;
    // Commands come from one thread, so the device stays in the table while
    // its command runs.
    const MCIERROR error = device->Command(message, flags, param);
    // A close that fails leaves the device in the table, still reachable by the same id.
    if (error != 0 || message != MCI_CLOSE) return error;

    // Declared outside the locked block so that the device is destroyed after the mutex is
    // released.
    std::unique_ptr<CMciWaveDevice> closed;
    {
        std::lock_guard lock(g_mciMutex);
        auto it = g_devices.find(id);
        if (it != g_devices.end()) {
            closed = std::move(it->second);
            g_devices.erase(it);
        }
    }
    return 0;
}

BOOL mciGetErrorStringA(MCIERROR error, char* text, UINT size) {
    const char* found = nullptr;
    for (const ErrorText& entry : kErrorTexts) {
        if (entry.code == error) found = entry.text;
    }
    const char* shown = found ? found : "An unknown error occurred in the sound device.";
    if (text && size > 0) {
        // strncpy adds no terminator when the text fills the space, hence the line after it. With
        // size 5, four characters are copied and text[4] becomes the zero.
        std::strncpy(text, shown, size - 1);
        text[size - 1] = '\0';
    }
    return found ? TRUE : FALSE;
}

MciBackendFactory SetMciBackendFactory(MciBackendFactory factory) {
    std::lock_guard lock(g_mciMutex);
    MciBackendFactory previous = std::move(g_factory);
    g_factory = std::move(factory);
    return previous;
}
