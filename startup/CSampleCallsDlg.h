// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The first start's progress window: runs the sample-call generator beside
// the program and shows how many call files it has finished, counted in the
// folder itself. Cancel ends the generator; what it wrote whole is kept.

#include <QProgressDialog>
#include <string>

class QProcess;

class CSampleCallsDlg : public QProgressDialog {
    Q_OBJECT
public:
    enum Result { kDone, kCancelled, kFailed };

    CSampleCallsDlg(std::string generator, std::string folder, int count,
                    QWidget* parent = nullptr);
    ~CSampleCallsDlg() override;

    // Shows the window and runs the generator until it ends or is cancelled.
    Result Run();
    // Why a run failed, for the operator.
    const std::string& ErrorText() const { return m_strError; }
    // Call files made by this run so far.
    int Made() const;

    // Escape and closing the window cancel, as the button does.
    void reject() override;

private:
    void UpdateProgress();

    std::string m_strGenerator;
    std::string m_strFolder;
    int m_nCount;
    int m_nBefore = 0;
    QProcess* m_pProcess = nullptr;
    std::string m_strError;
};
