#include "printing/project_values.h"

#include "base/chain.h"
#include "lvmodel/objects/header.h"
#include "printing/page_generator.h"
#include "printing/value_texts.h"

void SetProjectValues(CVunLlSeitenGenerator& generator, const CVunLvHeader& header, const chain& fileName) {
    const auto value = [&](unsigned id, const chain& text) {
        if (generator.GetJob().DefineVariable(TextId{id}, text.c_str())) {
            generator.GetJob().DefineField(TextId{id}, text.c_str());
        }
    };
    const LvSums& sums = header.sums;
    value(18400, header.projectName);
    value(18401, fileName);
    value(18402, header.currency);
    value(18403, BetragToText(sums.summe));
    value(18405, BetragToText(sums.nachlass_abs));
    value(18406, BetragToText(sums.summe_nach_nachlass));
    value(18407, BetragToText(sums.summe_pauschal));
    generator.SetNumberValue(TextId{18408}, sums.mwst, 2);
    value(18409, BetragToText(sums.summe_brutto));
    value(18418, header.projectLabel);
    value(18419, "");
    value(18420, header.lvName);
    value(18421, header.lvLabel);
    value(18422, DateToText(header.lvDate));
    value(18423, header.ozMask.ToSimpleMaskText());
    value(18424, "");
    value(18425, "");
    value(18426, header.clientAwardNo);
    value(18427, header.clientDpNo);
    value(18428, header.bidderAwardNo);
    value(18429, header.bidderDpNo);
    value(18430, DateToText(header.openingDate));
    value(18431, TimeToText(header.openingDate));
    value(18432, header.timeUnit);
    unsigned share = 18433;
    for (IterTokensOfChain line(header.upShareNames, '\n'); line && share <= 18438; ++line) {
        std::string name((*line).View());
        if (name.ends_with('\r')) {
            name.pop_back();
        }
        value(share++, chain(name));
    }
    const auto address = [&](unsigned first, const LvAddress& party) {
        const chain values[] = {party.Name1,   party.Name2, party.Name3,           party.Name4, party.Strasse,
                                party.PLZ,     party.Ort,   party.LandBezeichnung, party.ILN,   party.Ansprechpartner,
                                party.Telefon, party.Fax,   party.Email,           party.UstId};
        for (unsigned i = 0; i < 14; ++i) {
            value(first + i, values[i]);
        }
    };
    address(18451, header.client);
    address(18501, header.bidder);
}
