// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lets a mode of the main window (recording a whole call list) take over the
// recorder's Save and Play for a while and hear when a recording has ended.
// Called on the dialog's thread; with no hook set the recorder is as ever.

class CRecorderHook {
public:
    virtual ~CRecorderHook() = default;
    // Save pressed (button or Enter): true when the hook has dealt with it.
    virtual bool OnPressSave() = 0;
    // Play asked for (button or Tab) and not refused: true when the hook has
    // dealt with it.
    virtual bool OnStartPlayback() = 0;
    // A recording has ended and is stored as the temporary recording.
    virtual void OnRecordingStopped() = 0;
};
