// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The contest window: the operator at the key over the contest core. Its
// settings, Run, the entry line (Call, RST, Nr), the message buttons (F1 CQ
// to F8 AGN?), the log, score, rate, the clock counting the session down and
// the five-minute histogram; at the end each QSO's verdict, the summary and
// the Cabrillo file; a History tab. Keys typed here are the window's own.
// The session plays through CContestOutput, the receiver after the mix.

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "access/CSpokenLabel.h"
#include "contest/CContestAids.h"
#include "contest/CContestBandPanel.h"
#include "contest/CContestEngine.h"
#include "contest/CContestEntryLine.h"
#include "contest/CContestHistory.h"
#include "contest/CContestKeyboard.h"
#include "contest/CContestOutput.h"
#include "contest/CContestResultView.h"
#include "contest/CContestSettingsPanel.h"
#include "contest/CQsoKeys.h"
#include "receiver/ReceiverSettings.h"

class QLabel;
class QPushButton;
class QTabWidget;
class CContestFileRow;
class CContestHistoryView;

// What the window needs of the rest of the program; any may be left empty.
struct ContestWindowHooks {
    std::function<bool()> pileupPlaying;         // the main window's pileup runs
    std::function<std::string()> callFolder;     // the calls, ending with '/'
    std::function<ReceiverSettings()> receiver;  // the receiver's settings now
    std::function<void(const ReceiverSettings&)> applyReceiver;
    // Walks the recorder through CQ, TU and My call for the call given.
    std::function<void(const std::string& mycall, const std::string& folder)> recordMessages;
};

class CContestWindow : public QWidget, private CContestKeyboard::Session {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Voxhive Contest";
    // The size until the operator changes it: beside the main window on a
    // 1366x768 screen.
    static constexpr int kDefaultWidth = 720;
    static constexpr int kDefaultHeight = 680;

    CContestWindow(QWidget* mainWindow, ContestWindowHooks hooks, std::string historyPath,
                   std::string settingsPath);
    ~CContestWindow() override;

    void ShowBeside();
    // Starts a session with the settings shown, as Run does; false (after
    // saying why) when it cannot.
    bool StartSession() override;
    // Ends the session now and shows the result.
    void StopSession();
    bool Running() const override { return m_bRunning; }
    // The settings as shown.
    ContestSettings SettingsShown() const;

    // What a test looks at.
    CContestEngine* Engine() const { return m_pEngine.get(); }
    const CContestOutput& Output() const { return m_output; }
    // Sound mixed over the session's (see CContestOutput::SetOverlay).
    void SetOverlay(CContestOverlay* overlay) { m_output.SetOverlay(overlay); }
    // The keys, for a spoken transmission to go through them as typed.
    CContestKeyboard& Keyboard() { return m_keyboard; }
    QLineEdit* CallField() const { return m_pEntry->Call(); }
    QLineEdit* RstField() const { return m_pEntry->Rst(); }
    QLineEdit* NrField() const { return m_pEntry->Nr(); }
    QLineEdit* MyCallField() const { return m_pPanel->MyCall(); }
    // The contest, the exchange, the hour, the stations and the aids.
    CContestChoicePanel& ContestChoice() const { return m_pPanel->Contest(); }
    const CContestEntryLine& EntryLine() const { return *m_pEntry; }
    const CContestBandPanel& Band() const { return *m_pBand; }
    QLabel* AidsLine() const { return m_pAids->Line(); }
    QSpinBox* MinutesBox() const { return m_pPanel->Minutes(); }
    QSpinBox* ActivityBox() const { return m_pPanel->Activity(); }
    QPushButton* RunButton() const { return m_pRun; }
    QPushButton* SaveLogButton() const { return m_pSaveLog; }
    QPushButton* RecordButton() const { return m_pRecord; }
    // The folder the messages come from and are recorded into: the one the
    // operator chose ("Messages folder..." sets it), else the default.
    std::string MessageFolder() const { return m_pPanel->MessageFolder(); }
    void SetMessageFolder(const std::string& folder);
    QTableWidget* LogTable() const { return m_pResult->Log(); }
    QTextBrowser* SummaryView() const { return m_pResult->Summary(); }
    QLabel* ClockLabel() const { return m_pClock; }
    QLabel* ScoreLabel() const { return m_pResult->Score(); }
    QLabel* RateLabel() const { return m_pResult->Rate(); }
    QLabel* StatusLabel() const { return m_pStatus; }
    QBarSet* Histogram() const { return m_pResult->Bars(); }
    CContestHistoryView* HistoryView() const { return m_pHistoryView; }
    // The last session's checked log and summary (empty before the first).
    const std::vector<LoggedQso>& CheckedLog() const { return m_checked; }
    const ContestSummary& Summary() const { return m_summary; }
    // Every transmission of the session so far.
    const std::vector<Transmission>& Timeline() const { return m_timeline; }
    // Writes the last session's log as a Cabrillo file in the contest's
    // template, or as ADIF for a name ending in .adi or .adif; false with why.
    bool SaveLog(const std::string& path, std::string& error) const;
    // The moment of the last key that sent or muted, and the sample it took
    // effect at (-1 before any).
    std::int64_t LastKeySample() const { return m_nLastKeySample.load(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildPage(const std::string& settingsPath);
    void Connect();
    // The session the keys work.
    void Send(const std::vector<ContestAction>& actions) override;
    void StopTransmitting() override;
    void SetActivity(int activity) override;
    void Tell(const QString& text) override;
    QString TimeLeft() const override;

    void Poll();
    void FinishSession();
    void ShowResult();
    void AddToHistory();
    // Tells what is wrong with the settings file, once.
    void SettingsProblem(const std::string& problem);
    void KeepSettingsAsEdited();
    void ChooseSaveLog();
    void RecordMessages();
    // The entry line and the log's columns for the contest chosen.
    void ApplyContest();

    class CEngineSource : public CContestSource {
    public:
        void Generate(std::int16_t* out, std::size_t count) override;
        CContestEngine* engine = nullptr;
        std::atomic<bool> ended{false};
    };

    ContestWindowHooks m_hooks;
    CContestHistory m_history;
    std::unique_ptr<CContestEngine> m_pEngine;
    CEngineSource m_source;
    CContestOutput m_output;
    bool m_bRunning = false;
    ContestSettings m_settings;  // of the session running or last run
    std::vector<LoggedQso> m_log;
    std::vector<Transmission> m_timeline;
    std::vector<LoggedQso> m_checked;
    ContestSummary m_summary;
    std::int64_t m_nSessionSamples = 0;
    std::time_t m_sessionStart = 0;
    std::vector<std::string> m_sessionAids;  // the aids on, as the history says them
    std::string m_strLaidOut;                // the contest and call the entry line is laid out for
    unsigned long m_nLateBlocks = 0;
    std::atomic<std::int64_t> m_nLastKeySample{-1};
    QTimer m_poll;

    QTabWidget* m_pTabs = nullptr;
    QString m_strActivity;  // the status line's last word on the session
    std::unique_ptr<CContestSettingsPanel> m_pPanel;
    QPushButton* m_pRun = nullptr;
    QLabel* m_pClock = nullptr;
    CSpokenLabel* m_pStatus = nullptr;
    std::unique_ptr<CContestEntryLine> m_pEntry;
    std::unique_ptr<CContestResultView> m_pResult;
    std::unique_ptr<CContestAids> m_pAids;
    std::unique_ptr<CContestBandPanel> m_pBand;  // search and pounce's band
    QPushButton* m_pSaveLog = nullptr;
    QPushButton* m_pRecord = nullptr;
    std::unique_ptr<CContestFileRow> m_pFiles;
    CContestHistoryView* m_pHistoryView = nullptr;
    CContestKeyboard m_keyboard;
};
