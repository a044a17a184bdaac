// SPDX-License-Identifier: GPL-3.0-or-later
// export-xml: puzzles in the XML format of public collections (import-xml is in Convert.cpp).

#include <algorithm>

#include "NonFormat.h"
#include "Solver.h"
#include "Tool.h"
#include "XmlFormat.h"

namespace {
struct ToolXml {
    Q_DECLARE_TR_FUNCTIONS(ToolXml)
};
} // namespace

int CmdExportXml(const QStringList &args) {
    if (args.size() < 1 || args.size() > 2)
        throw ToolError(
            ToolXml::tr("Команде export-xml нужен файл коллекции и, может быть, номер."));
    std::vector<TCrossRecord> recs;
    if (args.size() == 2) {
        int i = 0;
        recs = {LoadRecord(args[0], args[1], i)};
    } else {
        recs = LoadCollection(args[0]);
    }
    const QByteArray xml = RecordsToXml(recs, GamePalette());
    OutBytes({xml.constData(), size_t(xml.size())});
    return 0;
}
