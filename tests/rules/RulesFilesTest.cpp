// SPDX-License-Identifier: GPL-3.0-or-later
// Each contest's Cabrillo file, in its template's columns and read back by
// Debian's tlf; the ADIF file, parsed back strictly.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "contest/ContestReports.h"
#include "rules/AdifWriter.h"
#include "rules/CabrilloWriter.h"
#include "rules/ContestRegistry.h"
#include "tests/rules/RulesStations.h"

namespace {

constexpr std::time_t kStart = 1800000000;  // 2027-01-15 08:00:00 UTC

struct ContestLog {
    StationRecord me;
    std::vector<RulesQso> log;
    RulesCheck check;
};

// A perfect log of every test station me may work in contest.
ContestLog MakeLog(const ContestDefinition& contest, StationRecord me) {
    ContestLog out;
    me.sends = DrawExchange(contest, me, 1, 1);
    out.me = me;
    int serial = 0;
    for (const StationRecord& other : SendingStations(contest, 11)) {
        if (!contest.mayWork(me, other)) continue;
        ++serial;
        out.log.push_back(PerfectQso(contest, me, other, serial, 65.0 * serial));
    }
    out.check = CheckRulesLog(contest, me, out.log);
    return out;
}

StationRecord OperatorFor(const ContestDefinition& contest) {
    // A W works all but the WAG contest, where a German station works most.
    if (contest.id == "wag") return Station("DL9OP", "DL", "EU", 14, 28);
    return Station("N1OP", "K", "NA", 5, 8);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

CabrilloHeader Header() {
    CabrilloHeader h;
    h.createdBy = "voxhive-contest 9.9.9";
    h.start = kStart;
    return h;
}

TEST(RulesCabrillo, EachFieldInItsColumnAndTheHeaderSaysItIsSimulated) {
    for (const ContestDefinition* contest : AllContests()) {
        SCOPED_TRACE(contest->id);
        const ContestLog l = MakeLog(*contest, OperatorFor(*contest));
        ASSERT_FALSE(l.log.empty());
        const CabrilloResult r = WriteCabrillo(*contest, l.me, l.log, l.check, Header());
        ASSERT_TRUE(r.ok) << r.error;
        const std::vector<std::string> lines = Lines(r.text);
        EXPECT_EQ(lines.front(), "START-OF-LOG: 3.0");
        EXPECT_EQ(lines.back(), "END-OF-LOG:");
        const std::string text = r.text;
        EXPECT_NE(text.find("\nCONTEST: " + contest->cabrilloName + "\n"), std::string::npos);
        EXPECT_NE(text.find("\nCREATED-BY: voxhive-contest 9.9.9\n"), std::string::npos);
        EXPECT_NE(
            text.find("\nCLAIMED-SCORE: " + std::to_string(l.check.summary.claimedScore) + "\n"),
            std::string::npos);
        EXPECT_NE(text.find("\nSOAPBOX: simulated QSOs from a training session\n"),
                  std::string::npos);
        EXPECT_NE(text.find("\nCATEGORY-MODE: SSB\n"), std::string::npos);
        // The columns: the received call starts where the sent exchange ends.
        std::size_t exchangeWidth = 0;
        for (const CabrilloColumn& c : contest->cabrilloColumns) exchangeWidth += 1 + c.width;
        const std::size_t theirCall = 30 + contest->cabrilloCallWidth + exchangeWidth + 1;
        std::size_t q = 0;
        for (const std::string& line : lines) {
            if (line.rfind("QSO: ", 0) != 0) continue;
            const RulesQso& qso = l.log[q++];
            EXPECT_EQ(line.substr(0, 30),
                      "QSO: 14250 PH 2027-01-15 " +
                          std::string(line.substr(25, 2) == "08" ? "08" : "??") +
                          line.substr(27, 2) + " ");
            EXPECT_EQ(line.substr(30, l.me.call.size()), l.me.call);
            EXPECT_EQ(line.substr(theirCall, qso.call.size()), qso.call) << line;
            std::size_t at = theirCall + contest->cabrilloCallWidth + 1;
            for (const CabrilloColumn& c : contest->cabrilloColumns) {
                std::string value;
                for (ExchangeField f : c.fields)
                    if (value.empty()) value = qso.logged.Get(f);
                EXPECT_EQ(line.substr(at, value.size()), value) << line;
                at += static_cast<std::size_t>(c.width) + 1;
            }
        }
        EXPECT_EQ(q, l.log.size());
    }
}

TEST(RulesCabrillo, ACallTooLongForItsColumnIsRefused) {
    const ContestDefinition& cqww = *FindContest("cqww");
    ContestLog l = MakeLog(cqww, OperatorFor(cqww));
    l.log[0].call = "VP2E/K1ABCDEFG";  // 14 characters
    const CabrilloResult r = WriteCabrillo(cqww, l.me, l.log, l.check, Header());
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("VP2E/K1ABCDEFG"), std::string::npos);
    EXPECT_NE(r.error.find("13"), std::string::npos);
    l.log[0].call = "VP2E/K1ABCDEF";  // 13 fit
    EXPECT_TRUE(WriteCabrillo(cqww, l.me, l.log, l.check, Header()).ok);
}

TEST(RulesCabrillo, WpxQsoLinesAreThoseTheSessionWritesToday) {
    const ContestDefinition& wpx = *FindContest("wpx");
    ContestLog l = MakeLog(wpx, Station("DL9OP", "DL", "EU", 14, 28));
    ContestSettings settings;
    settings.mycall = l.me.call;
    std::vector<LoggedQso> logged;
    for (std::size_t i = 0; i < l.log.size(); ++i) {
        l.log[i].sent.Set(ExchangeField::kSerial, std::to_string(i + 1));
        LoggedQso q;
        q.atSample = static_cast<std::int64_t>(l.log[i].atSeconds * 11025);
        q.call = l.log[i].call;
        q.rst = l.log[i].logged.Get(ExchangeField::kRst);
        q.nr = l.log[i].logged.Get(ExchangeField::kSerial);
        logged.push_back(q);
    }
    auto qsoLines = [](const std::string& text) {
        std::vector<std::string> out;
        for (const std::string& line : Lines(text))
            if (line.rfind("QSO:", 0) == 0) out.push_back(line);
        return out;
    };
    const CabrilloResult r = WriteCabrillo(wpx, l.me, l.log, l.check, Header());
    ASSERT_TRUE(r.ok);
    const std::vector<std::string> ours = qsoLines(r.text);
    EXPECT_EQ(ours, qsoLines(ContestCabrillo(settings, logged, kStart)));
    ASSERT_FALSE(ours.empty());
    EXPECT_NE(ours[0].find(" 59  001    "), std::string::npos) << ours[0];
}

// tlf's rules for each contest; its own where Debian's tlf has them.
struct TlfRules {
    const char* rules;  // a file of /usr/share/tlf/rules, or written here
    const char* own;    // the rules file's text when written here
};

TlfRules TlfRulesOf(const ContestDefinition& contest) {
    static const std::map<std::string, TlfRules> rules = {
        {"wpx", {"wpx", nullptr}},
        {"cqww", {"cqww", nullptr}},
        {"arrldx", {"arrldx_usa", nullptr}},
        {"ss", {"arrlss", nullptr}},
        {"fd",
         {"arrlfd", "CONTEST=arrl_fd\nLOGFILE=fd.log\nCONTEST_MODE\nNO_RST\nCABRILLO=ARRL-FD\n"}},
        {"iaru", {"iaru", "CONTEST=iaru\nLOGFILE=iaru.log\nCONTEST_MODE\nCABRILLO=UNIVERSAL\n"}},
        {"wag", {"wag", "CONTEST=wag\nLOGFILE=wag.log\nCONTEST_MODE\nCABRILLO=UNIVERSAL\n"}},
        {"naqp", {"naqp", "CONTEST=naqp\nLOGFILE=naqp.log\nCONTEST_MODE\nCABRILLO=NAQP\n"}},
    };
    return rules.at(contest.id);
}

TEST(RulesCabrillo, TlfReadsBackEveryQsoOfEachContest) {
    if (QStandardPaths::findExecutable("tlf").isEmpty() ||
        QStandardPaths::findExecutable("script").isEmpty())
        GTEST_SKIP() << "tlf or script not installed";
    struct Run {
        const ContestDefinition* contest;
        ContestLog log;
        std::unique_ptr<QTemporaryDir> dir;
        std::unique_ptr<QProcess> tlf;
    };
    std::vector<Run> runs;
    // tlf takes seconds to start: all contests at once.
    for (const ContestDefinition* contest : AllContests()) {
        Run run{contest, MakeLog(*contest, OperatorFor(*contest)),
                std::make_unique<QTemporaryDir>(), std::make_unique<QProcess>()};
        const CabrilloResult r =
            WriteCabrillo(*contest, run.log.me, run.log.log, run.log.check, Header());
        ASSERT_TRUE(r.ok) << r.error;
        ASSERT_TRUE(run.dir->isValid());
        const std::string base = run.dir->path().toStdString() + "/";
        const TlfRules rules = TlfRulesOf(*contest);
        std::ofstream(base + "logcfg.dat")
            << "CALL=" << run.log.me.call << "\nRULES=" << rules.rules << "\n";
        std::ofstream(base + run.log.me.call + ".cbr") << r.text;
        if (rules.own) {
            QDir(run.dir->path()).mkdir("rules");
            std::ofstream(base + "rules/" + rules.rules) << rules.own;
            // tlf has no NAQP or Field Day template: their lines, as the
            // contests' own.
            std::ofstream(base + "cabrillo.fmt")
                << "[UNIVERSAL]\nQSO=FREQ,5;MODE,2;DATE,10;TIME,4;MYCALL,13;RST_S,3;EXC_S,6;"
                   "HISCALL,13;RST_R,3;EXCH,6\n"
                   "[NAQP]\nQSO=FREQ,5;MODE,2;DATE,10;TIME,4;MYCALL,10;EXC_S,14;HISCALL,10;EXCH,"
                   "14\n"
                   "[ARRL-FD]\nQSO=FREQ,5;MODE,2;DATE,10;TIME,4;MYCALL,13;EXC_S,7;HISCALL,13;EXCH,"
                   "7\n";
        }
        // tlf is a terminal program: script gives it one, of a size it takes.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LINES", "40");
        env.insert("COLUMNS", "120");
        env.insert("TERM", "xterm");
        env.insert("HOME", run.dir->path());
        run.tlf->setWorkingDirectory(run.dir->path());
        run.tlf->setProcessEnvironment(env);
        run.tlf->setStandardInputFile(QProcess::nullDevice());
        run.tlf->start("script", {"-qec", "tlf -i -n -r", "/dev/null"});
        runs.push_back(std::move(run));
    }
    for (Run& run : runs) {
        SCOPED_TRACE(run.contest->id);
        ASSERT_TRUE(run.tlf->waitForFinished(60000));
        const QStringList imported = QDir(run.dir->path()).entryList({"IMPORT_*.log"});
        ASSERT_EQ(imported.size(), 1) << run.tlf->readAllStandardOutput().right(600).toStdString();
        std::ifstream in(run.dir->path().toStdString() + "/" + imported.front().toStdString());
        std::vector<std::string> qsoLines;
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != ';') qsoLines.push_back(line);
        const std::vector<RulesQso>& log = run.log.log;
        ASSERT_EQ(qsoLines.size(), log.size());
        for (std::size_t i = 0; i < qsoLines.size(); ++i) {
            const std::string& line = qsoLines[i];
            EXPECT_NE(line.find(" " + log[i].call + " "), std::string::npos) << line;
            EXPECT_NE(line.find("15-Jan-27"), std::string::npos) << line;
            // The exchange's last field, as tlf keeps it.
            const std::vector<ExchangeField> fields = run.contest->sends(log[i].station);
            const std::string& last = log[i].logged.Get(fields.back());
            EXPECT_NE(line.find(last), std::string::npos) << line << " lacks " << last;
        }
    }
}

// ADIF parsed back by the letter of the format: "<NAME:LENGTH>" then exactly
// LENGTH bytes; the header ends with <EOH>, each record with <EOR>.
struct AdifFile {
    std::map<std::string, std::string> header;
    std::vector<std::map<std::string, std::string>> records;
    std::string error;
};

AdifFile ParseAdif(const std::string& text) {
    AdifFile out;
    std::map<std::string, std::string> fields;
    bool inHeader = text.empty() || text[0] != '<';
    std::size_t i = 0;
    for (;;) {
        const std::size_t lt = text.find('<', i);
        if (lt == std::string::npos) break;
        const std::size_t gt = text.find('>', lt);
        if (gt == std::string::npos) return out.error = "unclosed tag", out;
        std::string tag = text.substr(lt + 1, gt - lt - 1);
        for (char& c : tag) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        i = gt + 1;
        if (tag == "EOH" || tag == "EOR") {
            if (tag == "EOH") {
                if (!inHeader) return out.error = "EOH after records", out;
                out.header = fields;
                inHeader = false;
            } else {
                if (inHeader) return out.error = "EOR in the header", out;
                out.records.push_back(fields);
            }
            fields.clear();
            continue;
        }
        const std::size_t colon = tag.find(':');
        if (colon == std::string::npos) return out.error = "tag without length: " + tag, out;
        const std::string name = tag.substr(0, colon);
        const std::string lengthText = tag.substr(colon + 1, tag.find(':', colon + 1) - colon - 1);
        if (lengthText.empty() || lengthText.find_first_not_of("0123456789") != std::string::npos)
            return out.error = "bad length in " + tag, out;
        const std::size_t length = std::stoul(lengthText);
        if (i + length > text.size()) return out.error = "value past the end: " + tag, out;
        if (name.empty() || fields.count(name)) return out.error = "field twice: " + name, out;
        fields[name] = text.substr(i, length);
        i += length;
        // What follows a value up to the next tag is only white space.
        const std::size_t next = text.find('<', i);
        const std::string gap =
            text.substr(i, next == std::string::npos ? std::string::npos : next - i);
        if (gap.find_first_not_of(" \r\n\t") != std::string::npos)
            return out.error = "text after " + name + ": " + gap, out;
    }
    if (!fields.empty()) out.error = "a record without EOR";
    return out;
}

TEST(RulesAdif, EveryRecordIsSimulatedAndParsesBackExactly) {
    for (const ContestDefinition* contest : AllContests()) {
        SCOPED_TRACE(contest->id);
        const ContestLog l = MakeLog(*contest, OperatorFor(*contest));
        AdifHeader h;
        h.programVersion = "9.9.9";
        h.start = kStart;
        h.created = kStart + 3600;
        const AdifFile adif = ParseAdif(WriteAdif(*contest, l.me, l.log, h));
        ASSERT_EQ(adif.error, "");
        EXPECT_EQ(adif.header.at("ADIF_VER"), "3.1.4");
        EXPECT_EQ(adif.header.at("PROGRAMID"), "voxhive-contest");
        EXPECT_EQ(adif.header.at("CREATED_TIMESTAMP"), "20270115 090000");
        ASSERT_EQ(adif.records.size(), l.log.size());
        for (std::size_t i = 0; i < l.log.size(); ++i) {
            const auto& r = adif.records[i];
            EXPECT_EQ(r.at("CALL"), l.log[i].call);
            EXPECT_EQ(r.at("QSO_DATE"), "20270115");
            EXPECT_EQ(r.at("TIME_ON").size(), 6u);
            EXPECT_EQ(r.at("MODE"), "SSB");
            EXPECT_EQ(r.at("BAND"), "20m");
            EXPECT_EQ(r.at("STATION_CALLSIGN"), l.me.call);
            EXPECT_NE(r.at("COMMENT").find("simulated"), std::string::npos);
            EXPECT_EQ(r.at("CONTEST_ID"), contest->cabrilloName);
            std::string received;
            for (const auto& [f, v] : l.log[i].logged.Values())
                received += (received.empty() ? "" : " ") + v;
            EXPECT_EQ(r.at("SRX_STRING"), received);
            // Numbers where ADIF has numbers.
            for (const char* number : {"STX", "SRX", "CQZ", "ITUZ", "RX_PWR"}) {
                auto it = r.find(number);
                if (it == r.end()) continue;
                EXPECT_EQ(it->second.find_first_not_of("0123456789"), std::string::npos)
                    << number << " " << it->second;
            }
            EXPECT_EQ(r.at("FREQ"), "14.250");
        }
    }
    EXPECT_NE(ParseAdif("<EOH><CALL:5>K1AB<EOR>").error, "");
    EXPECT_NE(ParseAdif("<EOH><CALL:3>K1ABC<EOR>").error, "");
}

}  // namespace
