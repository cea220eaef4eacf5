// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup/CSampleCallsDlg.h"

#include <QEventLoop>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QTimer>
#include <utility>

#include "platform/KeyboardHook.h"
#include "startup/CSampleCallFiles.h"

namespace {

constexpr int kPollMs = 150;
// How long the generator gets to end by itself before it is killed.
constexpr int kTerminateMs = 3000;
constexpr qsizetype kErrorTail = 4096;

// The generator says why on its error output, as "voxhive-calls: ..." lines
// among its progress; the last such line is the gist, else the last line.
QString LastMessage(const QByteArray& errors) {
    const QStringList lines = QString::fromLocal8Bit(errors).split(
        QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts);
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (lines[i].startsWith(QLatin1String("voxhive-calls:"))) return lines[i].trimmed();
    }
    return lines.isEmpty() ? QString() : lines.back().trimmed();
}

}  // namespace

CSampleCallsDlg::CSampleCallsDlg(std::string generator, std::string folder, int count,
                                 QWidget* parent)
    : QProgressDialog(parent),
      m_strGenerator(std::move(generator)),
      m_strFolder(std::move(folder)),
      m_nCount(count) {
    setWindowTitle(QStringLiteral("Voxhive"));
    setLabelText(
        tr("Making %1 sample calls in\n%2").arg(m_nCount).arg(QString::fromStdString(m_strFolder)));
    setRange(0, m_nCount);
    setMinimumDuration(0);
    setAutoClose(false);
    setAutoReset(false);
    setWindowModality(Qt::ApplicationModal);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    const QString tip = tr("Stop making sample calls; those made so far are kept: Escape");
    cancel->setToolTip(tip);
    cancel->setAccessibleDescription(tip);
    setCancelButton(cancel);
    if (auto* bar = findChild<QProgressBar*>()) bar->setAccessibleName(tr("Sample calls made"));
    // Each cancel button brings an Escape shortcut, the default one too; two
    // of them cancel each other out. Escape is left to reject() instead.
    for (QShortcut* shortcut : findChildren<QShortcut*>()) delete shortcut;
    SetWindowOwnsKeys(this);
    m_pProcess = new QProcess(this);
}

CSampleCallsDlg::~CSampleCallsDlg() {
    // Asked first, so that it ends with its voice table naming the files made.
    if (m_pProcess->state() != QProcess::NotRunning) {
        m_pProcess->terminate();
        if (!m_pProcess->waitForFinished(kTerminateMs)) {
            m_pProcess->kill();
            m_pProcess->waitForFinished(kTerminateMs);
        }
    }
}

int CSampleCallsDlg::Made() const {
    const int made = CSampleCallFiles::CountCallFiles(m_strFolder) - m_nBefore;
    return made < 0 ? 0 : made;
}

void CSampleCallsDlg::reject() { emit canceled(); }

void CSampleCallsDlg::UpdateProgress() {
    const int made = Made();
    setValue(made < m_nCount ? made : m_nCount);
}

CSampleCallsDlg::Result CSampleCallsDlg::Run() {
    m_strError.clear();
    m_nBefore = CSampleCallFiles::CountCallFiles(m_strFolder);
    QStringList arguments;
    for (const std::string& a : CSampleCallFiles::GeneratorArguments(m_strFolder, m_nCount)) {
        arguments << QString::fromStdString(a);
    }
    // Started directly with its arguments: no shell sees the folder's name.
    m_pProcess->setProgram(QString::fromStdString(m_strGenerator));
    m_pProcess->setArguments(arguments);
    m_pProcess->setStandardInputFile(QProcess::nullDevice());
    m_pProcess->setStandardOutputFile(QProcess::nullDevice());
    m_pProcess->setProcessChannelMode(QProcess::SeparateChannels);

    QEventLoop loop;
    bool bCancelled = false;
    bool bStartFailed = false;
    connect(m_pProcess, &QProcess::finished, &loop, &QEventLoop::quit);
    connect(m_pProcess, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            bStartFailed = true;
            loop.quit();
        }
    });
    connect(this, &QProgressDialog::canceled, &loop, [&] {
        bCancelled = true;
        loop.quit();
    });
    // Only the tail is kept: the generator may print a progress line per call.
    // The handler writes into this frame, so its connection ends with it.
    QByteArray errors;
    QObject errorsReader;
    connect(m_pProcess, &QProcess::readyReadStandardError, &errorsReader, [&] {
        errors += m_pProcess->readAllStandardError();
        if (errors.size() > kErrorTail) errors = errors.right(kErrorTail);
    });
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [this] { UpdateProgress(); });
    poll.start(kPollMs);

    setValue(0);
    show();
    m_pProcess->start();
    loop.exec();
    poll.stop();

    Result result = kDone;
    if (bStartFailed) {
        m_strError = tr("Cannot run %1: %2")
                         .arg(QString::fromStdString(m_strGenerator), m_pProcess->errorString())
                         .toStdString();
        result = kFailed;
    } else if (bCancelled) {
        if (m_pProcess->state() != QProcess::NotRunning) {
            m_pProcess->terminate();
            if (!m_pProcess->waitForFinished(kTerminateMs)) {
                m_pProcess->kill();
                m_pProcess->waitForFinished(kTerminateMs);
            }
        }
        result = kCancelled;
    } else if (m_pProcess->exitStatus() != QProcess::NormalExit || m_pProcess->exitCode() != 0) {
        errors += m_pProcess->readAllStandardError();
        const QString reason = LastMessage(errors);
        m_strError =
            (reason.isEmpty() ? tr("The sample calls could not all be made")
                              : tr("The sample calls could not all be made:\n%1").arg(reason))
                .toStdString();
        result = kFailed;
    }
    // A generator stopped mid-call leaves its hidden part file.
    CSampleCallFiles::RemovePartFiles(m_strFolder);
    UpdateProgress();
    hide();
    return result;
}
