// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CFileWaveOut.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/UserFile.h"

// Turns the wave-output device into a file: while a CFileWaveOut lives, opening device 0 makes a
// CBackend that leads to Start, and closing it leads to Stop. Between the two, the owner calls
// PlayBlock, which pulls samples from the stream through Render and hands them to m_writer;
// OpenFile and WriteSamples take the same path without a stream. The first failure sets m_bFailed,
// which blocks later writes and Commit.
class CFileWaveOut::CBackend : public CWaveOutBackend {
public:
    explicit CBackend(CFileWaveOut* owner) : m_pOwner(owner) {}
    MMRESULT Open(const WAVEFORMATEX& format, CWaveOutStream* stream,
                  std::string& errorText) override {
        return m_pOwner->Start(format, stream, errorText);
    }
    void Close() override { m_pOwner->Stop(); }
    // The clock runs on the thread that resets the device.
    void Lock() override {}
    void Unlock() override {}

private:
    CFileWaveOut* m_pOwner;
};

CFileWaveOut::CFileWaveOut(std::string path) : m_path(std::move(path)) {
    m_previous =
        SetWaveOutBackendFactory([this](UINT deviceId) -> std::unique_ptr<CWaveOutBackend> {
            if (deviceId != 0) return nullptr;
            return std::make_unique<CBackend>(this);
        });
}

CFileWaveOut::~CFileWaveOut() {
    // The writer is closed before its file is discarded. The factory goes back last, because the
    // one installed here holds a pointer to this object.
    Stop();
    m_temp.Discard();
    SetWaveOutBackendFactory(std::move(m_previous));
}

void CFileWaveOut::Fail(const std::string& text) {
    // Later errors are often results of the first, so only the first text is kept.
    if (m_bFailed) return;
    m_bFailed = true;
    m_errorText = text;
}

MMRESULT CFileWaveOut::Start(const WAVEFORMATEX& format, CWaveOutStream* stream,
                             std::string& errorText) {
    if (m_writer.IsOpen()) {
        errorText = "The output file is already in use.";
        return MMSYSERR_ALLOCATED;
    }
    // A link is followed, so the file it points to is replaced and the link
    // stays; something that is no regular file (a pipe, a device) is written
    // as it is, having nothing to lose.
    m_target = FollowLinks(m_path);
    struct stat info {};
    // A target that does not exist fails stat and so takes the temporary-file path like a regular
    // file.
    m_bInPlace = ::stat(m_target.c_str(), &info) == 0 && !S_ISREG(info.st_mode);

    std::string writePath = m_target;
    if (!m_bInPlace) {
        if (!m_temp.Create(m_target, errorText)) {
            Fail(errorText);
            return MMSYSERR_NODRIVER;
        }
        writePath = m_temp.Path();
    }
    if (!m_writer.Open(writePath, format.nSamplesPerSec, 1)) {
        errorText = m_writer.ErrorText();
        Fail(errorText);
        return MMSYSERR_NODRIVER;
    }
    // Null when called from OpenFile, which makes PlayBlock refuse while WriteSamples works.
    m_pStream = stream;
    return MMSYSERR_NOERROR;
}

bool CFileWaveOut::PlayBlock() {
    if (!m_pStream || m_bFailed) return false;
    std::int16_t block[kBlockSamples];
    m_pStream->Render(block, kBlockSamples);
    if (!m_writer.Write(block, kBlockSamples)) {
        Fail(m_writer.ErrorText());
        return false;
    }
    m_nSamples += kBlockSamples;
    return true;
}

bool CFileWaveOut::OpenFile(std::uint32_t samplesPerSecond) {
    const WAVEFORMATEX format = PcmFormat(samplesPerSecond);
    std::string errorText;
    if (Start(format, nullptr, errorText) == MMSYSERR_NOERROR) return true;
    // Start does not record the file-in-use case itself; for its other errors this call changes
    // nothing.
    Fail(errorText);
    return false;
}

bool CFileWaveOut::WriteSamples(const std::int16_t* samples, int count) {
    if (!m_writer.IsOpen() || m_bFailed) return false;
    if (!m_writer.Write(samples, static_cast<size_t>(count))) {
        Fail(m_writer.ErrorText());
        return false;
    }
    m_nSamples += static_cast<std::uint64_t>(count);
    return true;
}

void CFileWaveOut::Stop() {
    // Data may first fail to reach the file on closing, so a failed close counts as a failed
    // render. A second Stop finds the writer closed and does nothing.
    if (m_writer.IsOpen() && !m_writer.Close()) Fail(m_writer.ErrorText());
    m_pStream = nullptr;
}

int CFileWaveOut::Commit() {
    Stop();
    if (m_bFailed) return 0;
    // With no temporary file there is nothing to move: an in-place target already has its samples,
    // otherwise no output was opened.
    if (m_temp.Path().empty()) return m_bInPlace ? 1 : 0;
    std::string error;
    if (!m_temp.Commit(error)) {
        Fail(error);
        return 0;
    }
    return 1;
}
