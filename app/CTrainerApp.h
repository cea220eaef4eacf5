#pragma once
// The application: one modal dialog, run until it ends.

#include "platform/CWinApp.h"

class CTrainerApp : public CWinApp {
public:
    BOOL InitInstance() override;
};

extern CTrainerApp theApp;
