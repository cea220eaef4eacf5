// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CStationWorld.h"

#include <sys/stat.h>

#include "platform/UserFile.h"
#include "world/CountryFile.h"
#include "world/MasterScp.h"

// Builds the pool of stations a session draws from. Load reads the country file and the call list
// from one folder, then keeps only the draw made from the two; Draw picks records out of it with
// the caller's generator. Draw dereferences what Load built, so a Load that returned true has to
// come first.
const char* const CStationWorld::kSystemFolder = "/usr/share/hamradio-files";

namespace {

std::string Folder(const std::string& folder) {
    return folder.empty() ? CStationWorld::kSystemFolder : folder;
}

bool IsRegular(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bool CStationWorld::Installed(const std::string& folder) {
    const std::string dir = Folder(folder);
    return IsRegular(dir + "/cty.dat") && IsRegular(dir + "/MASTER.SCP");
}

bool CStationWorld::Load(const std::string& folder, std::string& error) {
    const std::string dir = Folder(folder);
    std::string ctyText, scpText;
    // Both are well under a call list's bound (about 330 and 540 KB).
    for (auto [name, text] :
         {std::pair{"/cty.dat", &ctyText}, std::pair{"/MASTER.SCP", &scpText}}) {
        const UserFileStatus status =
            ReadUserFile(dir + name, UserFileKind::CallList, *text, error);
        if (status == UserFileStatus::Missing) error = dir + name + ": no such file";
        if (status != UserFileStatus::Read) return false;
    }
    CCountryFile countries;
    if (!countries.Parse(ctyText, error)) {
        error = dir + "/cty.dat: " + error;
        return false;
    }
    const MasterScp scp = ParseMasterScp(scpText);
    // Made only once both files are read and the country file has parsed, so a failure before this
    // point leaves an earlier draw in place.
    m_pDraw = std::make_unique<CCallerDraw>(countries, scp.calls);
    if (m_pDraw->Empty()) {
        m_pDraw.reset();
        error = dir + "/MASTER.SCP: no call the country file can place";
        return false;
    }
    return true;
}

const StationRecord& CStationWorld::Draw(CContestRandom& random) const {
    const std::uint32_t continent = static_cast<std::uint32_t>(random.Draw());
    // The generator's values are 15 bits wide, so three of them make up the 32: bits 17 to 31,
    // bits 2 to 16, then the lowest two. With the continent's that is four draws a station, and
    // changing their number or order changes which stations a seed gives.
    std::uint32_t call = static_cast<std::uint32_t>(random.Draw()) << 17;
    call |= static_cast<std::uint32_t>(random.Draw()) << 2;
    call |= static_cast<std::uint32_t>(random.Draw()) & 3u;
    return m_pDraw->Draw(continent, call);
}
