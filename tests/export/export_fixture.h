// An application with the listing driver selected, a simple scan format, and a window that notes what it is told.
#pragma once

#include <gmock/gmock.h>

#include "export/exporter.h"
#include "support/folders.h"
#include "support/started_app.h"
#include "workbench/format/built_in_formats.h"
#include "workbench/format/format_entries.h"

class ExportFixture : public testing::Test, protected ExportUi, protected test::StartedApp {
protected:
    using State = ExportRun::State;

    ExportFixture() : StartedApp(Parts()) {
        host.messages.clear();
        exporter.List().File().Write({"LISTING", ListingDriver().native(), "Listing"});
        EXPECT_TRUE(exporter.SelectDriver("LISTING")) << host.Transcript();
        exporter.SetUi(this);
    }
    ~ExportFixture() override { exporter.SetUi(nullptr); }

    static std::filesystem::path ListingDriver() { return test::BuildPath("tests/ListingDriver.so"); }

    // The OZ stands in the first 8 columns, and all else from column 10 on.
    void Scan(std::string_view text) {
        ASSERT_TRUE(Open(text));
        ScanFormRecord form = DefaultFormat();
        form.ozFirst = 1;
        form.ozLast = 8;
        form.textFirst = form.quantityFirst = form.unitFirst = 10;
        form.quantityLast = form.unitLast = 19;
        form.priceFirst = 20;
        form.textLast = form.priceLast = 70;
        form.priceDecimal = ',';
        SetPriceText(form, ScanFormRecord::kBeforeEp, {"EP", ScanEntryOption::Required});
        SetKindEntry(form, 0, {.text = "Alternative", .kind = ScanPositionKind::Alternativposition});
        SetKindEntry(form, 1, {.text = "Textposition", .kind = ScanPositionKind::Textposition});
        SetKindEntry(form, 2, {.text = "Nur E.P.", .kind = ScanPositionKind::BedarfOhneGB});
        Doc().SetFormatRecord(&form);
        Doc().SetExportFilePath(output);
    }

    void Mark(int lineNo, ColumnRange columns, ScanMarkCode code) {
        ScanLineRecord& line = *Doc().GetLine(lineNo);
        SetLineMarks(line.marks, columns.first, columns.last, code);
        Doc().PutLine(line);
    }

    State Start() {
        EXPECT_TRUE(exporter.ExportStartWithSelectedDriver()) << host.Transcript();
        return Steps();
    }

    State Steps() {
        while (run.Step()) {
        }
        return run.GetState();
    }

    // Confirms the OZ format, and gives what the driver wrote.
    std::string Finish() {
        EXPECT_EQ(Steps(), State::WaitingForFormat);
        run.AcceptOzFormat();
        EXPECT_EQ(Steps(), State::Idle);
        EXPECT_TRUE(outcome && outcome->complete);
        return test::ReadFile(output);
    }

    void OnDriversChanged() override {}
    void OnFormatNeeded() override { formatNeeded = true; }
    void OnRunContinues(ExportRun&) override { outcome.reset(); }
    void AskOzCorrection(ExportRun&) override { ++corrections; }
    void AskOzFormat(ExportRun&) override {}
    void OnRunEnded(const ExportOutcome& ended) override { outcome = ended; }

    Exporter& exporter = Exporter::Of(app);
    ExportRun& run = exporter.Run();
    std::filesystem::path output = folder / "lv.out";
    std::optional<ExportOutcome> outcome;
    int corrections = 0;
    bool formatNeeded = false;

private:
    static ScanAppParts Parts() {
        ScanAppParts parts;
        parts.makeExporter = [](CScanApp& started) { return std::make_unique<Exporter>(started); };
        return parts;
    }
};
