// SPDX-License-Identifier: GPL-3.0-or-later
#include "recognition/CModelAdapter.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "recognition/FeatureFile.h"
#include "recognition/PhoneDictionary.h"
#include "recognition/PhoneticWords.h"
#include "recognition/SendumpWeights.h"

// Turns recordings of one voice into an adapted acoustic model by preparing input files and
// running outside training tools on them. Adapt checks its arguments and makes a temporary work
// folder; Prepare fills it, bw gathers statistics from it, map_adapt turns those into new means
// and variances, and Install builds the finished folder and swaps it in. Each step reads files
// that an earlier one wrote, so the order is fixed, and the first failure skips the rest. The file
// names under the work folder are the link between Prepare, the tools' arguments and Install, so a
// name changed in one place must change in the others.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Far longer than the tools take on the enrolment's answers.
constexpr std::chrono::minutes kToolTimeLimit{5};

// The stock model's files the adapted one keeps as they are.
const char* const kKept[] = {"feat.params", "mdef", "noisedict", "sendump", "transition_matrices"};

// The copy in p is needed because mkdtemp writes the real name over the six X's in place. An empty
// string means that no folder was made.
std::string MakeTempFolder(const std::string& pattern) {
    std::string p = pattern + "XXXXXX";
    return mkdtemp(p.data()) ? p : std::string();
}

std::string LastLines(const std::string& path, std::size_t n) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    std::string out;
    // With 7 lines and n = 5 this starts at line index 2. The comparison comes first because the
    // subtraction is unsigned and would wrap round for a log shorter than n.
    for (std::size_t i = lines.size() > n ? lines.size() - n : 0; i < lines.size(); ++i)
        out += lines[i] + "\n";
    return out;
}

// A value of feat.params ("-feat" gives "1s_c_d_dd"), or fallback.
std::string FeatParam(const std::string& modelDir, const std::string& key,
                      const std::string& fallback) {
    // A file that cannot be opened gives no lines, so the fallback is returned as it is for an
    // absent key.
    std::ifstream in(modelDir + "/feat.params");
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string k, v;
        // The first line with the key wins. A key with no value after it does not count, and just
        // the first word of a value is taken.
        if (words >> k >> v && k == key) return v;
    }
    return fallback;
}

}  // namespace

// Tests the three programs that Run will start and the model's folder, but not the files inside
// that folder.
bool CModelAdapter::Available() const {
    for (const std::string& tool :
         {m_s.toolDir + "/bw", m_s.toolDir + "/map_adapt", m_s.mdefConvert})
        if (access(tool.c_str(), X_OK) != 0) return false;
    return fs::is_directory(m_s.modelDir);
}

// Runs one tool to its end, with all it prints added to log. args[0] must be the program's path,
// since posix_spawn does not search PATH; its last part names the tool in the errors.
int CModelAdapter::Run(const std::vector<std::string>& args, const std::string& log,
                       std::string& error) const {
    std::vector<char*> argv;
    std::vector<std::string> copy = args;
    // argv points into the strings of copy, so copy must stay alive and unchanged until the spawn
    // is done. The null pointer after them marks the end of the list.
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries these out in the order they are added: standard error can follow standard
    // output into the log only once descriptor 1 is open there. O_APPEND keeps the output of the
    // tools run before, as they share one log, and the last action closes whatever else this
    // process has open.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    const std::string name = fs::path(args[0]).filename().string();
    // posix_spawn returns its error number instead of setting errno, so any value but 0 is a
    // failure.
    if (spawned != 0) {
        error = "Cannot run " + args[0];
        return 0;
    }
    // The tools wait and retry for ever on a file they cannot read.
    int status = 0;
    // The steady clock keeps the limit right if the system's time is set meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + kToolTimeLimit;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        // waitpid gives 0 while the tool still runs, which falls through to the deadline and the
        // sleep. An interrupted call is tried again; another error means the exit status can no
        // longer be had.
        if (done < 0 && errno != EINTR) {
            error = "Lost " + name;
            return 0;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // The killed child must still be waited for, or it would stay behind as a zombie. This
            // wait may block, as SIGKILL cannot be ignored.
            waitpid(pid, &status, 0);
            error = name + " took too long:\n" + LastLines(log, 5);
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A tool ended by a signal has no exit status, so WIFEXITED has to be asked first.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = name + " failed:\n" + LastLines(log, 5);
        return 0;
    }
    return 1;
}

// Writes all that the tools read from the work folder: the dictionary, the list of recordings,
// their transcription, one feature file each, the mixture weights and the model definition as
// text.
int CModelAdapter::Prepare(const std::vector<EnrolmentRecording>& recordings,
                           const std::string& work, std::string& error) const {
    std::vector<Pronunciation> words;
    if (!ReadPronunciations(m_s.dictionary, AnswerVocabulary(), words, error)) return 0;
    {
        std::ofstream dict(work + "/words.dict");
        for (const Pronunciation& p : words) dict << p.word << ' ' << p.phones << '\n';
        if (!dict) {
            error = "Cannot write the training dictionary";
            return 0;
        }
    }
    const std::vector<std::string>& vocabulary = AnswerVocabulary();
    std::ofstream ids(work + "/train.fileids");
    std::ofstream text(work + "/train.transcription");
    for (std::size_t i = 0; i < recordings.size(); ++i) {
        std::istringstream said(recordings[i].text);
        std::string line;
        for (std::string w; said >> w;) {
            // The training dictionary holds the pronunciations of this vocabulary, so another word
            // would have no phones to train on. The comparison is exact: a capital letter is
            // enough to refuse a word.
            if (std::find(vocabulary.begin(), vocabulary.end(), w) == vocabulary.end()) {
                error = "The word \"" + w + "\" is not one the recogniser knows";
                return 0;
            }
            line += w + " ";
        }
        if (line.empty()) {
            error = "A recording has no text";
            return 0;
        }
        // The index ties three things together: recording 0 has the features r0.mfc, the line "r0"
        // in the list and "(r0)" at the end of its transcription, as in "<s> kilo one </s> (r0)".
        const std::string id = "r" + std::to_string(i);
        if (!WriteFeatureFile(recordings[i].samples, m_s.modelDir, work + "/" + id + ".mfc", error))
            return 0;
        ids << id << '\n';
        text << "<s> " << line << "</s> (" << id << ")\n";
    }
    // Closing first writes out what is still buffered, so that the test below sees a full disk
    // too.
    ids.close();
    text.close();
    if (!ids || !text) {
        error = "Cannot write the training lists";
        return 0;
    }
    // The stock model's weights are in its sendump; the tools are given them as a mixture weights
    // file, so they are converted here.
    MixtureWeights mixw;
    if (!ReadSendump(m_s.modelDir + "/sendump", mixw, error) ||
        !WriteMixtureWeights(work + "/mixture_weights", mixw, error))
        return 0;
    return Run({m_s.mdefConvert, "-text", m_s.modelDir + "/mdef", work + "/mdef.txt"},
               work + "/log", error);
}

int CModelAdapter::Adapt(const std::vector<EnrolmentRecording>& recordings,
                         const std::string& target, std::string& error) const {
    const fs::path to(target);
    // A path ending in a slash has an empty filename and is refused: Install adds ".new-" to
    // target, which would then put the new folder inside the old one. Only a whole component ".."
    // is refused, so a name like "a..b" passes.
    if (!to.is_absolute() || to.filename().empty() ||
        std::find(to.begin(), to.end(), "..") != to.end()) {
        error = "The adapted model's folder must be a plain absolute path: " + target;
        return 0;
    }
    if (recordings.empty()) {
        error = "No recordings to adapt to";
        return 0;
    }
    if (!Available()) {
        error = "The training tools (sphinxtrain) or the model are not installed";
        return 0;
    }
    std::error_code ec;
    const std::string work =
        MakeTempFolder((fs::temp_directory_path(ec) / "voxhive-adapt-").string());
    if (work.empty()) {
        error = "Cannot make a temporary folder";
        return 0;
    }
    const std::string& md = m_s.modelDir;
    const std::string log = work + "/log";
    fs::create_directory(work + "/acc", ec);
    fs::create_directory(work + "/out", ec);
    // Both tools read the stock model and the statistics' folder.
    const std::vector<std::string> model = {"-moddeffn", work + "/mdef.txt",
                                            "-ts2cbfn",  ".ptm.",
                                            "-meanfn",   md + "/means",
                                            "-varfn",    md + "/variances",
                                            "-mixwfn",   work + "/mixture_weights",
                                            "-tmatfn",   md + "/transition_matrices",
                                            "-accumdir", work + "/acc"};
    // The feature settings come from the stock model's own feat.params, because the statistics
    // make sense only for the kind of features its means describe. From -cepdir, an id of the list
    // and -cepext, bw finds a recording's file.
    std::vector<std::string> bw = {m_s.toolDir + "/bw",
                                   "-feat",
                                   FeatParam(md, "-feat", "1s_c_d_dd"),
                                   "-svspec",
                                   FeatParam(md, "-svspec", ""),
                                   "-cmn",
                                   "current",
                                   "-agc",
                                   FeatParam(md, "-agc", "none"),
                                   "-dictfn",
                                   work + "/words.dict",
                                   "-fdictfn",
                                   md + "/noisedict",
                                   "-ctlfn",
                                   work + "/train.fileids",
                                   "-lsnfn",
                                   work + "/train.transcription",
                                   "-cepdir",
                                   work,
                                   "-cepext",
                                   "mfc"};
    // map_adapt writes four files, of which Install takes the means and the variances; the other
    // parts of the model stay as in the stock one.
    std::vector<std::string> map = {
        m_s.toolDir + "/map_adapt",       "-mapmeanfn", work + "/out/means",           "-mapvarfn",
        work + "/out/variances",          "-mapmixwfn", work + "/out/mixture_weights", "-maptmatfn",
        work + "/out/transition_matrices"};
    bw.insert(bw.end(), model.begin(), model.end());
    map.insert(map.end(), model.begin(), model.end());
    // Stops at the first step that fails, with that step's error kept. bw must come before
    // map_adapt, which reads the statistics left in the acc folder.
    const int ok = Prepare(recordings, work, error) && Run(bw, log, error) &&
                   Run(map, log, error) && Install(work, target, error);
    // Done after a failure too. The log goes with the folder, but Run has already copied its last
    // lines into error.
    fs::remove_all(work, ec);
    return ok;
}

int CModelAdapter::Install(const std::string& work, const std::string& target,
                           std::string& error) const {
    std::error_code ec;
    const fs::path to(target);
    fs::create_directories(to.parent_path(), ec);
    // Made beside the target so that both are on one file system, without which a rename could not
    // move it. If the parent folder could not be made, this fails and reports it.
    const std::string staging = MakeTempFolder(target + ".new-");
    if (staging.empty()) {
        error = "Cannot make a folder beside " + target;
        return 0;
    }
    bool ok = true;
    // Once a copy fails, ok keeps the later ones from being tried, and the target is not touched.
    for (const char* name : kKept)
        ok = ok && fs::copy_file(fs::path(m_s.modelDir) / name, fs::path(staging) / name, ec);
    for (const char* name : {"means", "variances"})
        ok = ok && fs::copy_file(fs::path(work) / "out" / name, fs::path(staging) / name, ec);
    // The new model takes the old one's place in one step, once it is whole;
    // the old one is then where the new one was made.
    if (ok) {
        // RENAME_EXCHANGE needs both paths to exist, so the first installation takes a plain
        // rename.
        if (fs::exists(to))
            ok = renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) ==
                 0;
        else
            ok = std::rename(staging.c_str(), target.c_str()) == 0;
    }
    // After an exchange this removes the old model, after a failure the unfinished new one; after
    // a plain rename nothing is left under this name.
    fs::remove_all(staging, ec);
    if (!ok) error = "Cannot put the adapted model at " + target;
    return ok ? 1 : 0;
}
