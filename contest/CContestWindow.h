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
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "access/CSpokenLabel.h"
#include "contest/CContestEngine.h"
#include "contest/CContestHistory.h"
#include "contest/CContestOutput.h"
#include "contest/CQsoKeys.h"
#include "receiver/ReceiverSettings.h"

class QBarSet;
class QCheckBox;
class QChart;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTextBrowser;
class QValueAxis;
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

class CContestWindow : public QWidget {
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
    bool StartSession();
    // Ends the session now and shows the result.
    void StopSession();
    bool Running() const { return m_bRunning; }
    // The settings as shown.
    ContestSettings SettingsShown() const;

    // What a test looks at.
    CContestEngine* Engine() const { return m_pEngine.get(); }
    const CContestOutput& Output() const { return m_output; }
    QLineEdit* CallField() const { return m_pCall; }
    QLineEdit* RstField() const { return m_pRst; }
    QLineEdit* NrField() const { return m_pNr; }
    QLineEdit* MyCallField() const { return m_pMyCall; }
    QSpinBox* MinutesBox() const { return m_pMinutes; }
    QSpinBox* ActivityBox() const { return m_pActivity; }
    QPushButton* RunButton() const { return m_pRun; }
    QPushButton* SaveLogButton() const { return m_pSaveLog; }
    QPushButton* RecordButton() const { return m_pRecord; }
    // The folder the messages come from and are recorded into: the one the
    // operator chose ("Messages folder..." sets it), else the default.
    std::string MessageFolder() const;
    void SetMessageFolder(const std::string& folder);
    QTableWidget* LogTable() const { return m_pLog; }
    QTextBrowser* SummaryView() const { return m_pSummary; }
    QLabel* ClockLabel() const { return m_pClock; }
    QLabel* ScoreLabel() const { return m_pScore; }
    QLabel* RateLabel() const { return m_pRate; }
    QLabel* StatusLabel() const { return m_pStatus; }
    QBarSet* Histogram() const { return m_pBars; }
    CContestHistoryView* HistoryView() const { return m_pHistoryView; }
    // The last session's checked log and summary (empty before the first).
    const std::vector<LoggedQso>& CheckedLog() const { return m_checked; }
    const ContestSummary& Summary() const { return m_summary; }
    // Every transmission of the session so far.
    const std::vector<Transmission>& Timeline() const { return m_timeline; }
    // Writes the last session's log as a Cabrillo file; false with why.
    bool SaveLog(const std::string& path, std::string& error) const;
    // The moment of the last key that sent or muted, and the sample it took
    // effect at (-1 before any).
    std::int64_t LastKeySample() const { return m_nLastKeySample.load(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void Describe(QWidget* control, const QString& name, const QString& tip);
    bool HandleKey(QKeyEvent* key);
    void Send(const std::vector<ContestAction>& actions);
    void PressEnter();
    void PressFunction(int key);
    void PressInsert();
    void PressPlus();
    void Wipe();
    // The time left, said on a key.
    void SayTimeLeft();
    void StopTransmitting();
    void StepRit(int steps);
    void StepPassband(int steps);
    void StepActivity(int steps);
    QsoFields Fields() const;
    void Poll();
    void FinishSession();
    void ShowLiveScore(std::int64_t position);
    // The rate line and the histogram, live or checked.
    void ShowRate(const ContestSummary& summary);
    void ShowHistogram(const std::vector<int>& blocks);
    void ShowResult();
    void AddToHistory();
    void ReloadHistory();
    void LoadSettings();
    // Tells what is wrong with the settings file, once.
    void SettingsProblem(const std::string& problem);
    void KeepSettingsAsEdited();
    // What the session is doing, for the status line.
    QString Activity(const ContestSnapshot& snap) const;
    void SaveSettings() const;
    void EnableSettings(bool enable);
    void ChooseSaveLog();

    class CEngineSource : public CContestSource {
    public:
        void Generate(std::int16_t* out, std::size_t count) override;
        CContestEngine* engine = nullptr;
        std::atomic<bool> ended{false};
    };

    ContestWindowHooks m_hooks;
    CContestHistory m_history;
    std::string m_settingsPath;
    std::unique_ptr<CContestEngine> m_pEngine;
    CEngineSource m_source;
    CContestOutput m_output;
    CQsoKeys m_keys;
    bool m_bRunning = false;
    // A key pressed since the window was shown: until then a repeating key
    // is one held from elsewhere (the T of Ctrl+T) and not the window's.
    bool m_bKeyPressedHere = false;
    ContestSettings m_settings;  // of the session running or last run
    std::vector<LoggedQso> m_log;
    std::vector<Transmission> m_timeline;
    std::vector<LoggedQso> m_checked;
    ContestSummary m_summary;
    std::int64_t m_nSessionSamples = 0;
    unsigned long m_nLateBlocks = 0;
    std::atomic<std::int64_t> m_nLastKeySample{-1};
    QTimer m_poll;

    QTabWidget* m_pTabs = nullptr;
    QString m_strActivity;  // the status line's last word on the session
    QLineEdit* m_pMyCall = nullptr;
    QComboBox* m_pMode = nullptr;
    QSpinBox* m_pMinutes = nullptr;
    QSpinBox* m_pActivity = nullptr;
    QCheckBox* m_pSsb = nullptr;
    QCheckBox* m_pQsb = nullptr;
    QCheckBox* m_pDrift = nullptr;
    QCheckBox* m_pNoise = nullptr;
    QSpinBox* m_pMonitor = nullptr;
    QComboBox* m_pVoice = nullptr;
    // Band conditions.
    QSpinBox* m_pQrn = nullptr;
    QCheckBox* m_pQrm = nullptr;
    QComboBox* m_pFlutter = nullptr;
    QSpinBox* m_pStrengths = nullptr;
    QPushButton* m_pRun = nullptr;
    QLabel* m_pClock = nullptr;
    QLabel* m_pScore = nullptr;
    QLabel* m_pRate = nullptr;
    CSpokenLabel* m_pStatus = nullptr;
    QLineEdit* m_pCall = nullptr;
    QLineEdit* m_pRst = nullptr;
    QLineEdit* m_pNr = nullptr;
    std::vector<QPushButton*> m_messageButtons;
    QTableWidget* m_pLog = nullptr;
    QChart* m_pChart = nullptr;
    QBarSet* m_pBars = nullptr;
    QValueAxis* m_pBarAxis = nullptr;
    QTextBrowser* m_pSummary = nullptr;
    QPushButton* m_pSaveLog = nullptr;
    QPushButton* m_pRecord = nullptr;
    QPushButton* m_pMessageFolder = nullptr;
    std::string m_strMessageFolder;  // "" for the default
    CContestHistoryView* m_pHistoryView = nullptr;
};
