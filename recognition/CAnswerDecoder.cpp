// SPDX-License-Identifier: GPL-3.0-or-later
#include "recognition/CAnswerDecoder.h"

#include <pocketsphinx.h>
#include <pocketsphinx/ps_lattice.h>
#include <sphinxbase/cmn.h>
#include <sphinxbase/err.h>
#include <sphinxbase/feat.h>
#include <sphinxbase/fsg_model.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "recognition/ExchangeWords.h"
#include "recognition/PhoneDictionary.h"
#include "recognition/PhoneticWords.h"

namespace {

// Inputs are resampled in blocks of this many samples.
constexpr std::size_t kBlock = 1024;

bool IsDirectory(const std::string& path) {
    struct stat st {};
    // An empty path counts as no folder, so an unset adaptedModelDir leads straight to the stock
    // model.
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// An adapted model holds each of the stock model's files at the same size
// (adaptation changes values, not shapes). Checked before the library reads
// it, which leaks what it read of a damaged file.
bool SameShape(const std::string& adapted, const std::string& stock, std::string& problem) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(stock, ec)) {
        if (!e.is_regular_file(ec) || e.path().filename() == "README") continue;
        const fs::path mine = fs::path(adapted) / e.path().filename();
        // With an error code, file_size gives the largest value of its type for a missing file,
        // which no real size equals, so missing and cut files both end here.
        if (fs::file_size(mine, ec) != e.file_size(ec) || ec) {
            problem = mine.string() + " is missing or cut";
            return false;
        }
    }
    return true;
}

// The least posterior of the answer's words: for each word, the share of
// the lattice's paths that have the same word at its middle frame. One letter
// the sound fits as well as another makes the whole answer doubtful. (The
// decoder's own posterior is always 1 with a grammar.)
double Confidence(ps_decoder_t* ps, float ascale) {
    ps_lattice_t* dag = ps_get_lattice(ps);
    if (!dag || !ps_lattice_bestpath(dag, nullptr, 1.0f, ascale)) return 0;
    // The posteriors build on the best path search above, so the order matters and both take the
    // same ascale.
    ps_lattice_posterior(dag, nullptr, ascale);
    logmath_t* lmath = ps_lattice_get_logmath(dag);
    struct Link {
        std::string word;
        int from, to;
        double post;
    };
    std::vector<Link> links;
    for (ps_latnode_iter_t* n = ps_latnode_iter(dag); n; n = ps_latnode_iter_next(n)) {
        ps_latnode_t* node = ps_latnode_iter_node(n);
        for (ps_latlink_iter_t* l = ps_latnode_exits(node); l; l = ps_latlink_iter_next(l)) {
            ps_latlink_t* link = ps_latlink_iter_link(l);
            int16 from = 0;
            const int to = ps_latlink_times(link, &from);
            const char* word = ps_latlink_baseword(dag, link);
            links.push_back({word ? word : "", from, to,
                             logmath_exp(lmath, ps_latlink_prob(dag, link, nullptr))});
        }
    }
    struct Seg {
        std::string word;
        int from, to;
    };
    std::vector<Seg> segs;
    for (ps_seg_t* seg = ps_seg_iter(ps); seg; seg = ps_seg_next(seg)) {
        const std::string word = BaseWord(ps_seg_word(seg));
        // Silence, fillers and null transitions are no words of the answer, so they have no say in
        // its confidence.
        if (word.empty() || word[0] == '<' || word[0] == '[' || word == "(NULL)") continue;
        int sf = 0, ef = 0;
        ps_seg_frames(seg, &sf, &ef);
        segs.push_back({word, sf, ef});
    }
    if (segs.empty()) return 0;
    // The words' frames count from the decoder's first answer, the lattice's
    // from this one's start: the first word's likeliest link of its length
    // gives the difference.
    int offset = 0;
    // Starts below any posterior, so that a link with 0 can still be taken. If the word spans
    // 130..150 and its best link 30..50, offset becomes 100.
    double bestPost = -1;
    for (const Link& k : links) {
        if (k.word != segs[0].word || k.to - k.from != segs[0].to - segs[0].from) continue;
        if (k.post > bestPost) {
            bestPost = k.post;
            offset = segs[0].from - k.from;
        }
    }
    double least = 1;
    for (const Seg& g : segs) {
        // The middle in the lattice's frames: with an offset of 100, a word over 150..170 has it
        // at 60.
        const int mid = (g.from + g.to) / 2 - offset;
        double sum = 0;
        for (const Link& k : links)
            if (k.word == g.word && k.from <= mid && mid <= k.to) sum += k.post;
        // Links of the same word with other start or end frames add up, so doubt about its edges
        // costs little; another word in its place is what lowers the sum.
        least = std::min(least, sum);
    }
    return std::min(1.0, least);
}

}  // namespace

// Holds the library's handles and what End() needs from Begin(): the calls and the exchange are
// copies, so the grammar may go away while the answer is spoken.
struct CAnswerDecoder::Impl {
    ps_decoder_t* ps = nullptr;
    cmd_ln_t* config = nullptr;
    float lw = 6.5f;
    float ascale = 1.0f / 20;
    int nSearch = 0;  // the two search names take turns, so the current one is never freed
    bool bInAnswer = false;
    std::string myCall;
    std::vector<std::string> callers;  // of the answer begun, and its near calls
    std::vector<std::string> near;
    std::vector<SpokenField> exchange;
    std::string dictionary;
    std::vector<std::string> known;  // the words taken into the decoder's dictionary
    std::unique_ptr<CResampler> resampler;
    std::vector<std::int16_t> block;
    bool bAdapted = false;
    std::string adaptedProblem;
    // The microphone's running cepstral mean before the answer begun: a
    // transmission of which nothing was recognised (a tone, a hum, noise) is
    // not learnt into it, or the next answer is heard through that sound's.
    std::vector<mfcc_t> meanBefore;

    ~Impl() {
        if (ps) ps_free(ps);
        // Released on its own, as a failed ps_init leaves a config with no decoder.
        if (config) cmd_ln_free_r(config);
    }
};

CAnswerDecoder::CAnswerDecoder() : m(std::make_unique<Impl>()) {}
// Stands here, where Impl is a complete type, as the unique_ptr needs that to delete it.
CAnswerDecoder::~CAnswerDecoder() = default;

bool CAnswerDecoder::IsOpen() const { return m->ps != nullptr; }

int CAnswerDecoder::Open(const DecoderSettings& s, std::string& error) {
    // Opening again changes nothing: new settings are not looked at once a decoder exists.
    if (m->ps) return 1;
    m->adaptedProblem.clear();
    m->bAdapted = false;
    // No folder: the operator has not trained his voice.
    if (IsDirectory(s.adaptedModelDir)) {
        // Failures of the trained model go to adaptedProblem, not to error, and fall through to
        // the stock model; Open then succeeds or fails by that one alone.
        if (SameShape(s.adaptedModelDir, s.modelDir, m->adaptedProblem) &&
            OpenModel(s, s.adaptedModelDir, m->adaptedProblem)) {
            m->bAdapted = true;
            return 1;
        }
        m->adaptedProblem = "The model trained to your voice is damaged (" + m->adaptedProblem +
                            "); the stock model is used";
    }
    return OpenModel(s, s.modelDir, error);
}

bool CAnswerDecoder::IsAdapted() const { return m->bAdapted; }
const std::string& CAnswerDecoder::AdaptedModelProblem() const { return m->adaptedProblem; }

int CAnswerDecoder::OpenModel(const DecoderSettings& s, const std::string& modelDir,
                              std::string& error) {
    if (!IsDirectory(modelDir)) {
        error = "No acoustic model at " + modelDir + " (is pocketsphinx-en-us installed?)";
        return 0;
    }
    std::vector<Pronunciation> words;
    if (!ReadPronunciations(s.dictionary, AnswerVocabulary(), words, error)) return 0;
    // The library reports to its log; the program reports for it.
    err_set_logfp(nullptr);
    std::vector<std::string> args = {"-hmm",      modelDir, "-logfn",
                                     "/dev/null", "-lw",    Number(s.languageWeight)};
    if (s.beam > 0) args.insert(args.end(), {"-beam", Number(s.beam)});
    if (s.wordBeam > 0) args.insert(args.end(), {"-wbeam", Number(s.wordBeam)});
    if (!s.cmn.empty()) args.insert(args.end(), {"-cmn", s.cmn});
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change from here to the parse.
    for (std::string& a : args) argv.push_back(a.data());
    // Still set when an earlier try, such as the one with the trained model, failed in or after
    // ps_init.
    if (m->config) cmd_ln_free_r(m->config);
    m->config =
        cmd_ln_parse_r(nullptr, ps_args(), static_cast<int32>(argv.size()), argv.data(), FALSE);
    if (!m->config) {
        error = "The recogniser refused its settings";
        return 0;
    }
    m->ps = ps_init(m->config);
    err_set_logfp(nullptr);
    if (!m->ps) {
        error = "The recogniser cannot load the model at " + modelDir;
        return 0;
    }
    for (const Pronunciation& p : words) {
        // "one" with a breath before it matches the end of "nine".
        if (p.word == "one(2)") continue;
        // FALSE leaves the search unrefreshed, which is enough: Begin() sets a new grammar before
        // each answer.
        if (ps_add_word(m->ps, p.word.c_str(), p.phones.c_str(), FALSE) < 0) {
            error = "The recogniser cannot take the word \"" + p.word + "\"";
            ps_free(m->ps);
            m->ps = nullptr;
            return 0;
        }
    }
    m->lw = static_cast<float>(s.languageWeight);
    m->dictionary = s.dictionary;
    m->known = AnswerVocabulary();
    return 1;
}

bool CAnswerDecoder::Knows(const std::string& word) const {
    return std::find(m->known.begin(), m->known.end(), word) != m->known.end();
}

std::vector<std::string> CAnswerDecoder::Learn(const std::vector<std::string>& words) {
    std::vector<std::string> wanted;
    for (const std::string& w : words)
        if (!Knows(w) && std::find(wanted.begin(), wanted.end(), w) == wanted.end())
            wanted.push_back(w);
    if (wanted.empty() || !m->ps) return wanted;
    std::vector<Pronunciation> found;
    // Words it does not find need no handling here: they stay unknown and the last loop collects
    // them.
    FindPronunciations(m->dictionary, wanted, found);
    std::vector<std::string> missing;
    // A word can have several pronunciations, such as one and one(2); known takes the base word
    // once, after the first that the decoder accepts.
    for (const Pronunciation& p : found)
        if (ps_add_word(m->ps, p.word.c_str(), p.phones.c_str(), FALSE) >= 0 &&
            !Knows(BaseWord(p.word)))
            m->known.push_back(BaseWord(p.word));
    for (const std::string& w : wanted)
        if (!Knows(w)) missing.push_back(w);
    return missing;
}

void CAnswerDecoder::LearnExchange(std::vector<SpokenField>& exchange) {
    // What Learn() could not find is no error here; the exchange is then passed on with Knows() as
    // the test.
    Learn(ChoiceWords(exchange));
    KeepKnownWords(exchange, [this](const std::string& w) { return Knows(w); });
}

int CAnswerDecoder::Begin(const AnswerGrammar& grammar, const std::string& myCall, int inputRate,
                          std::string& error) {
    if (!m->ps) {
        error = "The recogniser is not open";
        return 0;
    }
    if (m->bInAnswer) End();
    // Has to come before the grammar is set: the search looks up each word of the graph in the
    // decoder's dictionary.
    const std::vector<std::string> missing = Learn(grammar.Words());
    if (!missing.empty()) {
        error = "The dictionary " + m->dictionary + " has no word \"" + missing.front() + "\"";
        return 0;
    }
    // The first answer uses answer0, the second answer1, the third answer0 again. nSearch moves on
    // only after success, so a failed try uses the same name next time.
    const std::string name = m->nSearch % 2 ? "answer1" : "answer0";
    const std::string old = m->nSearch % 2 ? "answer0" : "answer1";
    std::string text = grammar.FsgText(name);
    FILE* fp = fmemopen(text.data(), text.size(), "r");
    if (!fp) {
        error = "Cannot read the answer grammar";
        return 0;
    }
    fsg_model_t* fsg = fsg_model_read(fp, ps_get_logmath(m->ps), m->lw);
    std::fclose(fp);
    if (!fsg) {
        error = "The recogniser refused the answer grammar";
        return 0;
    }
    const int set = ps_set_fsg(m->ps, name.c_str(), fsg);
    fsg_model_free(fsg);
    if (set < 0 || ps_set_search(m->ps, name.c_str()) < 0) {
        error = "The recogniser refused the answer grammar";
        return 0;
    }
    // Only now, with the new search current, can the old one go; the first answer has none before
    // it.
    if (m->nSearch > 0) ps_unset_search(m->ps, old.c_str());
    ++m->nSearch;
    if (inputRate == kModelRate) {
        m->resampler.reset();
    } else if (!m->resampler || m->resampler->InRate() != inputRate) {
        m->resampler = std::make_unique<CResampler>(inputRate, kModelRate);
        // Sized for the output of a whole kBlock with some to spare, as Process() and Flush() both
        // write here without being told its length.
        m->block.resize(m->resampler->MaxOut(kBlock) + m->resampler->MaxOut(64));
    } else {
        m->resampler->Reset();
    }
    if (cmn_t* cmn = ps_get_feat(m->ps)->cmn_struct) {
        m->meanBefore.resize(static_cast<std::size_t>(cmn->veclen));
        // Taken before ps_start_utt, so that nothing of this answer is in it; End() puts it back
        // if no message was read.
        cmn_live_get(cmn, m->meanBefore.data());
    }
    if (ps_start_utt(m->ps) < 0) {
        error = "The recogniser cannot start an answer";
        return 0;
    }
    m->myCall = myCall;
    m->callers = grammar.Callers();
    m->near = grammar.NearCalls();
    m->exchange = grammar.ExchangeWords();
    // Set last, so that after a failed Begin() both Feed() and End() do nothing.
    m->bInAnswer = true;
    return 1;
}

void CAnswerDecoder::Feed(const std::int16_t* samples, std::size_t n) {
    if (!m->bInAnswer) return;
    if (!m->resampler) {
        ps_process_raw(m->ps, samples, n, FALSE, FALSE);
        return;
    }
    for (std::size_t done = 0; done < n;) {
        // block is sized for the output of one kBlock at a time, so longer input is cut up: 2500
        // samples go as 1024, 1024 and 452.
        const std::size_t part = std::min(kBlock, n - done);
        const std::size_t made = m->resampler->Process(samples + done, part, m->block.data());
        ps_process_raw(m->ps, m->block.data(), made, FALSE, FALSE);
        done += part;
    }
}

bool IsSureAnswer(const AnswerResult& result, double minConfidence) {
    // The text is tested as well, or a minConfidence of 0 would let an empty answer pass as sure.
    return !result.text.empty() && result.confidence >= minConfidence;
}

AnswerResult CAnswerDecoder::End() {
    if (!m->bInAnswer) return {};
    m->bInAnswer = false;
    if (m->resampler) {
        // The resampler's last samples have to reach the decoder before the utterance ends, or the
        // end of the last word is lost.
        const std::size_t made = m->resampler->Flush(m->block.data());
        ps_process_raw(m->ps, m->block.data(), made, FALSE, FALSE);
    }
    ps_end_utt(m->ps);
    int32 score = 0;
    const char* hyp = ps_get_hyp(m->ps, &score);
    std::vector<std::string> words;
    if (hyp) {
        std::istringstream in(hyp);
        for (std::string w; in >> w;) words.push_back(BaseWord(w));
    }
    // With no hypothesis words is empty, and this gives kNone with an empty text.
    AnswerResult r = ReadAnswer(words, m->myCall, m->exchange);
    if (!r.text.empty()) r.confidence = Confidence(m->ps, m->ascale);
    cmn_t* cmn = ps_get_feat(m->ps)->cmn_struct;
    // Copying back reads veclen values, so the lengths must agree.
    if (r.text.empty() && cmn && m->meanBefore.size() == static_cast<std::size_t>(cmn->veclen))
        cmn_live_set(cmn, m->meanBefore.data());
    // The operator's own call sets text but not call, so its source stays kNone, as with the fixed
    // messages.
    if (!r.call.empty()) {
        const auto in = [&](const std::vector<std::string>& calls) {
            return std::find(calls.begin(), calls.end(), r.call) != calls.end();
        };
        r.source = in(m->callers) ? CallSource::kCaller
                   : in(m->near)  ? CallSource::kNear
                                  : CallSource::kAny;
    }
    return r;
}
