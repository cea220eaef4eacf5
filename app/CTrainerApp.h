// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application: one modal dialog, run until it ends.

#include <functional>
#include <string>

#include "platform/CWinApp.h"

class CReceiver;

class CTrainerApp : public CWinApp {
public:
    BOOL InitInstance() override;
    void OnDisplayLost() override;
    void OnEndSignal(int signal) override;

    // The call folder given on the command line (ending with '/'); empty for
    // the program's own rule.
    std::string m_strCallFolder;
    // --contest: the contest window opens with the main window.
    bool m_bOpenContest = false;

private:
    // As two close commands would: stops a run, then ends the rest.
    void CloseAll();

    CReceiver* m_pReceiver = nullptr;
    // Stops the sessions of the features' windows (a contest).
    std::function<void()> m_stopFeatures;
};

extern CTrainerApp theApp;
