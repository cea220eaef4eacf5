// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CMciWaveDevice.h"

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/CWaveFileWriter.h"
#include "platform/UserFile.h"
#include "platform/CWnd.h"

namespace {

// Runs one wave device that keeps its sound as 16-bit samples in memory. Open may fill m_samples
// from a file through ReadPlayable and SDL; after that, Command passes each message to its
// handler. Play and Record fix a range, set m_mode and start the backend, which calls Render or
// Captured until the range is used up. m_mutex guards the mode, positions and notice window shared
// with those calls. It is released before the backend is started or stopped, because a backend may
// call straight back into this object.
constexpr DWORD kWaveSetFlags = MCI_WAVE_SET_FORMATTAG | MCI_WAVE_SET_CHANNELS |
                                MCI_WAVE_SET_SAMPLESPERSEC | MCI_WAVE_SET_AVGBYTESPERSEC |
                                MCI_WAVE_SET_BLOCKALIGN | MCI_WAVE_SET_BITSPERSAMPLE;

bool SameFormat(const WAVEFORMATEX& a, const WAVEFORMATEX& b) {
    return a.wFormatTag == b.wFormatTag && a.nChannels == b.nChannels &&
           a.nSamplesPerSec == b.nSamplesPerSec && a.wBitsPerSample == b.wBitsPerSample;
}

std::uint32_t Le32(const Uint8* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void PutLe32(Uint8* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<Uint8>(v >> (8 * i));
}

// Reads from fd at offset into out, at most count bytes; false on an error.
bool ReadAt(int fd, std::uint64_t offset, size_t count, std::vector<Uint8>& out) {
    const size_t had = out.size();
    out.resize(had + count);
    size_t got = 0;
    while (got < count) {
        const ssize_t n = ::pread(fd, out.data() + had + got, count - got,
                                  static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // End of file is no error: out is cut to the bytes that came, so callers go by its size.
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    out.resize(had + got);
    return true;
}

}  // namespace

// Gives LoadFile a copy of the file cut to a playable amount of sound. A file shorter than 12
// bytes, or with no data chunk in the bounded start, comes back as read with result 0, and SDL is
// left to judge it.
MCIERROR CMciWaveDevice::ReadPlayable(const char* path, std::vector<Uint8>& out) {
    std::uint64_t size = 0;
    std::string error;
    bool missing = false;
    const int fd = OpenUserFile(path, size, error, &missing);
    if (fd < 0) return missing ? MCIERR_FILE_NOT_FOUND : MCIERR_INVALID_FILE;
    // The chunks before the samples, from a bounded start of the file.
    MCIERROR result = 0;
    if (!ReadAt(fd, 0, static_cast<size_t>(std::min<std::uint64_t>(size, kHeadBytes)), out)) {
        result = MCIERR_INVALID_FILE;
    } else if (out.size() >= 12) {
        std::uint64_t at = 12, byteRate = 0;
        while (at + 8 <= out.size()) {
            const std::uint32_t id = Le32(&out[at]), length = Le32(&out[at + 4]);
            if (id == Le32(reinterpret_cast<const Uint8*>("fmt ")) && at + 8 + 16 <= out.size()) {
                const Uint8* f = &out[at + 8];
                const std::uint64_t channels = f[2] | f[3] << 8, rate = Le32(f + 4),
                                    bits = f[14] | f[15] << 8;
                byteRate = channels * rate * ((bits + 7) / 8);
            }
            if (id == Le32(reinterpret_cast<const Uint8*>("data"))) {
                // Ten seconds at the file's own rate, within what a sound
                // card may play (eight channels of 32 bits at 192 kHz).
                const std::uint64_t most =
                    kMaxPlaySeconds * std::clamp<std::uint64_t>(byteRate, 1, 192000 * 8 * 4);
                const std::uint64_t take = std::min<std::uint64_t>(length, most);
                // Samples that came with the start of the file are dropped and read again from
                // their own offset, up to the full amount wanted.
                out.resize(static_cast<size_t>(at + 8));
                if (!ReadAt(fd, at + 8, static_cast<size_t>(take), out)) result = MCIERR_INVALID_FILE;
                // Both lengths are set to what was really read, since the claimed ones may go past
                // the cut or the file's end. With the data chunk at 36 and 1000 bytes taken, out
                // holds 1044 bytes and the fields become 1000 and 1036.
                PutLe32(&out[at + 4], static_cast<std::uint32_t>(out.size() - at - 8));
                PutLe32(&out[4], static_cast<std::uint32_t>(out.size() - 8));
                break;
            }
            // Chunks are padded to an even length, so one of 5 bytes is passed in 8 + 5 + 1 = 14.
            // The 64-bit sum cannot wrap on a huge claimed length.
            at += 8 + static_cast<std::uint64_t>(length) + (length & 1u);
        }
    }
    ::close(fd);
    return result;
}

CMciWaveDevice::CMciWaveDevice(MCIDEVICEID id, std::unique_ptr<CMciBackend> backend)
    : m_nId(id), m_pBackend(std::move(backend)), m_format(PcmFormat(11025, 1)) {}

// The backend was given a pointer to this object, so it is stopped before the members go.
CMciWaveDevice::~CMciWaveDevice() { Halt(); }

MCIERROR CMciWaveDevice::Open(const char* element) {
    if (element && *element) return LoadFile(element);
    return 0;
}

MCIERROR CMciWaveDevice::LoadFile(const char* path) {
    // Regular files only, opened without waiting on a pipe; and no more of
    // the file than a call may hold is read, whatever its header claims.
    std::vector<Uint8> head;
    if (const MCIERROR error = ReadPlayable(path, head)) return error;
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    SDL_RWops* memory = SDL_RWFromConstMem(head.data(), static_cast<int>(head.size()));
    if (!memory || !SDL_LoadWAV_RW(memory, 1, &spec, &data, &bytes)) return MCIERR_INVALID_FILE;

    // Whatever the file holds becomes 16-bit samples at its own rate and
    // channel count; the sound server converts the rest when it plays.
    SDL_AudioCVT cvt;
    MCIERROR error = 0;
    if (spec.channels < 1 || spec.freq <= 0 ||
        SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels,
                          spec.freq) < 0) {
        error = MCIERR_INVALID_FILE;
    } else {
        std::vector<Uint8> work;
        try {
            // SDL converts in place, so the buffer needs room for the largest intermediate size,
            // len_mult times the input.
            work.resize(static_cast<size_t>(bytes) * static_cast<size_t>(cvt.len_mult));
        } catch (const std::bad_alloc&) {
            error = MCIERR_OUT_OF_MEMORY;
        }
        if (error == 0) {
            if (bytes > 0) std::memcpy(work.data(), data, bytes);
            cvt.buf = work.data();
            cvt.len = static_cast<int>(bytes);
            if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
                error = MCIERR_INVALID_FILE;
            } else {
                const size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : bytes;
                std::lock_guard lock(m_mutex);
                m_format = PcmFormat(static_cast<DWORD>(spec.freq), spec.channels);
                const size_t frame = spec.channels;
                // Samples are counted over all channels and cut to whole frames: 10 converted
                // bytes of stereo are 5 samples, of which 4 are kept.
                m_nLength = converted / 2 / frame * frame;
                m_samples.assign(reinterpret_cast<const std::int16_t*>(work.data()),
                                 reinterpret_cast<const std::int16_t*>(work.data()) + m_nLength);
            }
        }
    }
    SDL_FreeWAV(data);
    return error;
}

MCIERROR CMciWaveDevice::Command(UINT message, DWORD_PTR flags, DWORD_PTR param) {
    if (const MCIERROR error = m_pBackend->CommandError(message)) return error;
    bool finishing;
    {
        std::lock_guard lock(m_mutex);
        finishing = m_bFinishing;
    }
    // Every command but another stop without wait, or a status, needs the
    // whole recording.
    if (finishing && message != MCI_STATUS && !(message == MCI_STOP && !(flags & MCI_WAIT))) Halt();
    switch (message) {
        case MCI_SET:
            return Set(flags, param);
        case MCI_PLAY:
            return Play(flags, param);
        case MCI_RECORD:
            return Record(flags, param);
        case MCI_SAVE:
            return Save(flags, param);
        case MCI_STOP:
            return Stop(flags, param);
        case MCI_STATUS:
            return Status(flags, param);
        case MCI_CLOSE:
            Halt();
            return 0;
        default:
            return MCIERR_UNRECOGNIZED_COMMAND;
    }
}

// Rounds down to whole frames, so a time does not split one: 150 ms of 11025 Hz stereo is 1653
// frames, or 3306 samples. The product is taken in 64 bits because 32 could overflow.
size_t CMciWaveDevice::SamplesFor(DWORD milliseconds) const {
    const std::uint64_t frames =
        static_cast<std::uint64_t>(milliseconds) * m_format.nSamplesPerSec / 1000;
    return static_cast<size_t>(frames * m_format.nChannels);
}

MCIERROR CMciWaveDevice::Set(DWORD_PTR flags, DWORD_PTR param) {
    if (!param) return MCIERR_NULL_PARAMETER_BLOCK;
    const auto* set = reinterpret_cast<const MCI_SET_PARMS*>(param);
    if ((flags & MCI_SET_TIME_FORMAT) && set->dwTimeFormat != MCI_FORMAT_MILLISECONDS) {
        return MCIERR_BAD_TIME_FORMAT;
    }
    // Returning here keeps a plain MCI_SET_PARMS from being read as the longer wave block below.
    if (!(flags & kWaveSetFlags)) return 0;

    // All the fields of one command are checked together, so a format is never
    // left half changed.
    const auto* wave = reinterpret_cast<const MCI_WAVE_SET_PARMS*>(param);
    const WORD tag = (flags & MCI_WAVE_SET_FORMATTAG) ? wave->wFormatTag : m_format.wFormatTag;
    const WORD channels = (flags & MCI_WAVE_SET_CHANNELS) ? wave->nChannels : m_format.nChannels;
    const DWORD rate =
        (flags & MCI_WAVE_SET_SAMPLESPERSEC) ? wave->nSamplesPerSec : m_format.nSamplesPerSec;
    const WORD bits =
        (flags & MCI_WAVE_SET_BITSPERSAMPLE) ? wave->wBitsPerSample : m_format.wBitsPerSample;
    // Only 16-bit PCM is recorded; files of other kinds are converted on opening.
    if (tag != WAVE_FORMAT_PCM || bits != 16 || channels < 1 || channels > 2 || rate < 1000 ||
        rate > 192000) {
        return MCIERR_WAVE_BADFORMAT;
    }
    const WAVEFORMATEX format = PcmFormat(rate, channels);
    if ((flags & MCI_WAVE_SET_BLOCKALIGN) && wave->nBlockAlign != format.nBlockAlign) {
        return MCIERR_OUTOFRANGE;
    }
    if ((flags & MCI_WAVE_SET_AVGBYTESPERSEC) && wave->nAvgBytesPerSec != format.nAvgBytesPerSec) {
        return MCIERR_OUTOFRANGE;
    }
    std::lock_guard lock(m_mutex);
    // The format in use is accepted at any time, even while recording. A different one needs an
    // idle, empty device, since samples already held would otherwise be taken at the wrong rate or
    // channel count.
    if (SameFormat(format, m_format)) return 0;
    if (m_mode != Mode::Idle || m_nLength > 0) return MCIERR_NONAPPLICABLE_FUNCTION;
    m_format = format;
    return 0;
}

MCIERROR CMciWaveDevice::Play(DWORD_PTR flags, DWORD_PTR param) {
    if ((flags & (MCI_NOTIFY | MCI_FROM | MCI_TO)) && !param) return MCIERR_NULL_PARAMETER_BLOCK;
    const auto* play = reinterpret_cast<const MCI_PLAY_PARMS*>(param);
    Halt();
    {
        std::lock_guard lock(m_mutex);
        const size_t from = (flags & MCI_FROM) ? SamplesFor(play->dwFrom) : 0;
        const size_t end = (flags & MCI_TO) ? SamplesFor(play->dwTo) : m_nLength;
        // An end past the recorded length is refused, not shortened. An empty range passes: the
        // first Render finds nothing left and posts the notice.
        if (from > end || end > m_nLength) return MCIERR_OUTOFRANGE;
        m_mode = Mode::Playing;
        m_nPosition = from;
        m_nEnd = end;
        m_pNotifyWnd = (flags & MCI_NOTIFY) ? reinterpret_cast<CWnd*>(play->dwCallback) : nullptr;
    }
    const MCIERROR error = m_pBackend->StartPlayback(m_format, this);
    if (error != 0) Halt();
    return error;
}

MCIERROR CMciWaveDevice::Record(DWORD_PTR flags, DWORD_PTR param) {
    if ((flags & (MCI_NOTIFY | MCI_FROM | MCI_TO)) && !param) return MCIERR_NULL_PARAMETER_BLOCK;
    const auto* record = reinterpret_cast<const MCI_RECORD_PARMS*>(param);
    Halt();
    // The backend is quiet now, so the buffer may grow without the lock; the
    // capture thread never allocates.
    const size_t start = (flags & MCI_FROM) ? SamplesFor(record->dwFrom) : m_nLength;
    // Without MCI_FROM the capture appends. kMaxRecordMilliseconds limits the end position, not
    // the length added, so a recording already that long is refused.
    const size_t end = SamplesFor((flags & MCI_TO) ? record->dwTo : kMaxRecordMilliseconds);
    if (start > m_nLength || end <= start) return MCIERR_OUTOFRANGE;
    {
        std::lock_guard lock(m_mutex);
        try {
            // The buffer is sized to the end of the range at once, so it may be larger than the
            // recorded sound; m_nLength alone says how many samples count.
            if (m_samples.size() < end) m_samples.resize(end);
        } catch (const std::bad_alloc&) {
            return MCIERR_OUT_OF_MEMORY;
        }
        m_nLength = start;
        m_nEnd = end;
        m_mode = Mode::Recording;
        m_pNotifyWnd = (flags & MCI_NOTIFY) ? reinterpret_cast<CWnd*>(record->dwCallback) : nullptr;
    }
    const MCIERROR error = m_pBackend->StartCapture(m_format, this);
    if (error != 0) Halt();
    return error;
}

MCIERROR CMciWaveDevice::Save(DWORD_PTR flags, DWORD_PTR param) {
    if (!param) return MCIERR_NULL_PARAMETER_BLOCK;
    const auto* save = reinterpret_cast<const MCI_SAVE_PARMS*>(param);
    if (!(flags & MCI_SAVE_FILE) || !save->lpfilename || !*save->lpfilename) {
        return MCIERR_FILENAME_REQUIRED;
    }
    std::vector<std::int16_t> snapshot;
    WAVEFORMATEX format;
    {
        std::lock_guard lock(m_mutex);
        // Copied under the lock and written after its release, so slow file writes do not hold up
        // Captured or Render.
        snapshot.assign(m_samples.begin(), m_samples.begin() + static_cast<long>(m_nLength));
        format = m_format;
    }
    // Written beside the target and moved over it in one step, so an earlier
    // file of that name survives a failed save whole.
    const std::string target = save->lpfilename;
    const std::string partial = target + ".part";
    CWaveFileWriter writer;
    int ok = writer.Open(partial, format.nSamplesPerSec, format.nChannels);
    if (ok) ok = writer.Write(snapshot.data(), snapshot.size());
    if (!writer.Close()) ok = 0;
    if (ok && std::rename(partial.c_str(), target.c_str()) != 0) ok = 0;
    if (!ok) {
        std::remove(partial.c_str());
        return MCIERR_FILE_NOT_SAVED;
    }
    return 0;
}

MCIERROR CMciWaveDevice::Stop(DWORD_PTR flags, DWORD_PTR param) {
    if ((flags & MCI_NOTIFY) && !param) return MCIERR_NULL_PARAMETER_BLOCK;
    CWnd* notify =
        (flags & MCI_NOTIFY)
            ? reinterpret_cast<CWnd*>(reinterpret_cast<const MCI_GENERIC_PARMS*>(param)->dwCallback)
            : nullptr;
    bool finish = false;
    {
        std::lock_guard lock(m_mutex);
        // Command has already halted the device for a stop with MCI_WAIT, so this is a repeated
        // stop without wait. Its window replaces the first one; without MCI_NOTIFY no notice is
        // sent.
        if (m_bFinishing) {
            // Already on its way: only the notice changes hands.
            m_pNotifyWnd = notify;
            return 0;
        }
        if (m_mode == Mode::Recording && !(flags & MCI_WAIT)) {
            // The record command's notice is dropped: it was stopped early.
            m_pNotifyWnd = notify;
            // m_mode stays Recording, so Captured goes on storing late samples and Status reports
            // recording until the finish is over.
            m_bFinishing = true;
            finish = true;
        }
    }
    if (finish) {
        // Called outside the lock, since the backend may run the callback at once and
        // FinishedCapture takes m_mutex.
        m_pBackend->FinishCapture([this] { FinishedCapture(); });
        return 0;
    }
    Halt();
    // Halt cleared the stored window, so this notice is posted directly, even when nothing was
    // running.
    if (notify)
        notify->PostMessage(MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, static_cast<LPARAM>(m_nId));
    return 0;
}

MCIERROR CMciWaveDevice::Status(DWORD_PTR flags, DWORD_PTR param) {
    if (!param) return MCIERR_NULL_PARAMETER_BLOCK;
    auto* status = reinterpret_cast<MCI_STATUS_PARMS*>(param);
    if (!(flags & MCI_STATUS_ITEM) || status->dwItem != MCI_STATUS_MODE) {
        return MCIERR_UNSUPPORTED_FUNCTION;
    }
    std::lock_guard lock(m_mutex);
    switch (m_mode) {
        case Mode::Recording:
            status->dwReturn = MCI_MODE_RECORD;
            break;
        case Mode::Playing:
            status->dwReturn = MCI_MODE_PLAY;
            break;
        case Mode::Idle:
            status->dwReturn = MCI_MODE_STOP;
            break;
    }
    return 0;
}

void CMciWaveDevice::FinishedCapture() {
    std::lock_guard lock(m_mutex);
    // Captured may have filled the range, or Halt ended the finish, before this callback came; the
    // notice is then already dealt with.
    if (!m_bFinishing) return;
    m_bFinishing = false;
    m_mode = Mode::Idle;
    PostNotice();
}

void CMciWaveDevice::Halt() {
    // A capture still takes what the backend hands over while it stops, but
    // no notice comes of it any more.
    {
        std::lock_guard lock(m_mutex);
        // Cleared before the backend stops, because Stop may still run Captured or
        // FinishedCapture, and either would post to a window left here.
        m_pNotifyWnd = nullptr;
    }
    m_pBackend->Stop();
    std::lock_guard lock(m_mutex);
    m_mode = Mode::Idle;
    m_bFinishing = false;
}

// Callers hold m_mutex. Clearing the window after posting means that one command gives at most one
// notice.
void CMciWaveDevice::PostNotice() {
    if (!m_pNotifyWnd) return;
    m_pNotifyWnd->PostMessage(MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, static_cast<LPARAM>(m_nId));
    m_pNotifyWnd = nullptr;
}

void CMciWaveDevice::Captured(const std::int16_t* samples, size_t count) {
    std::lock_guard lock(m_mutex);
    if (m_mode != Mode::Recording) return;
    // Record refuses an empty range and a full one ends the mode, so m_nLength is below m_nEnd
    // here and the difference cannot wrap. With room for 300 samples, 300 of 1000 are stored and
    // the rest dropped.
    const size_t n = std::min(count, m_nEnd - m_nLength);
    std::copy(samples, samples + n, m_samples.begin() + static_cast<long>(m_nLength));
    m_nLength += n;
    if (m_nLength >= m_nEnd) {
        // At its end: a finish still under way has nothing more to wait for,
        // and its notice is this one.
        m_mode = Mode::Idle;
        m_bFinishing = false;
        PostNotice();
    }
}

size_t CMciWaveDevice::Render(std::int16_t* out, size_t count) {
    std::lock_guard lock(m_mutex);
    size_t n = 0;
    if (m_mode == Mode::Playing) {
        // A range of 700 samples asked for 512 at a time yields 512, 188 and then 0, the call that
        // ends playback.
        n = std::min(count, m_nEnd - m_nPosition);
        std::copy(m_samples.begin() + static_cast<long>(m_nPosition),
                  m_samples.begin() + static_cast<long>(m_nPosition + n), out);
        m_nPosition += n;
        // The notice waits for a call with nothing left, by when the last
        // samples have gone to the sound server.
        if (n == 0) {
            m_mode = Mode::Idle;
            PostNotice();
        }
    }
    // The unused tail becomes silence, so a backend may play the whole buffer whatever n is.
    std::fill(out + n, out + count, std::int16_t{0});
    return n;
}
