/*
 * Gives callers free functions over COnrmExp and COnrmImp, which they hold only through owning
 * pointers. Opening hands out a pointer or null, the calls between forward to the object, and
 * closing takes the pointer by value, so the object ends with that call.
 */
#include "onorm/lines/onorm_b.h"

#include "onorm/lines/reader.h"
#include "onorm/lines/writer.h"

using namespace onorm;

// Defined here because callers see the class only as a forward declaration, and deleting an
// incomplete type would not run its destructor.
void WriterDeleter::operator()(COnrmExp* writer) const {
    delete writer;
}

void ReaderDeleter::operator()(COnrmImp* reader) const {
    delete reader;
}

WriterPtr VunLvOnrmExpCreateAndOpen(const std::filesystem::path& target, ExportErrors* errors, Norm norm) {
    // Any norm but B2062, Auto included, is written as B2063.
    WriterPtr writer(new COnrmExp(errors, norm == Norm::B2062 ? Norm::B2062 : Norm::B2063));
    // The move is needed: a conditional expression would otherwise copy the pointer, which
    // unique_ptr forbids. After a failed Open the writer is destroyed on return.
    return writer->Open(target) ? std::move(writer) : nullptr;
}

std::uint32_t VunLvOnrmExpSetOption(COnrmExp& writer, std::uint32_t bits) {
    return writer.SetOption(bits);
}

void VunLvOnrmExpInitHeader(Header& header) {
    header = Header();
}

bool VunLvOnrmExpHeader(COnrmExp& writer, const Header& header) {
    return writer.Header(header);
}

bool VunLvOnrmExpPos(COnrmExp& writer, Position& position) {
    return writer.Pos(position);
}

bool VunLvOnrmExpPutText(COnrmExp& writer, TextKind kind, std::string_view line) {
    return writer.PutText(kind, line);
}

bool VunLvOnrmExpPutTextErg(COnrmExp& writer, const TextSupplement& supplement) {
    writer.PutSupplement(supplement);
    // PutSupplement's call yields no result here, so true says only that the supplement was handed
    // over.
    return true;
}

bool VunLvOnrmExpPutAngebotsPreis(COnrmExp& writer, const OfferPrice& price) {
    writer.PutOfferPrice(price);
    return true;
}

unsigned VunLvOnrmExpGetLosses(const COnrmExp& writer) {
    return writer.Losses();
}

bool VunLvOnrmExpClose(WriterPtr writer) {
    // A null writer gives false. Otherwise the writer is destroyed after Close, whatever Close
    // returned.
    return writer && writer->Close();
}

// The empty body is enough: the by-value parameter destroys the writer without Close being called.
void VunLvOnrmExpDiscard(WriterPtr /*writer*/) {}

Norm VunLvOnrmImpTestFile(const std::filesystem::path& path) {
    return COnrmImp(nullptr).TestFile(path);
}

ReaderPtr VunLvOnrmImpOpen(const std::filesystem::path& path, ImportErrors* errors, Norm norm) {
    ReaderPtr reader(new COnrmImp(errors));
    return reader->Open(path, norm) ? std::move(reader) : nullptr;
}

std::uint32_t VunLvOnrmImpSetOption(COnrmImp& reader, std::uint32_t bits) {
    // The reader ORs the bits into its options, so a later call can add bits but not clear them.
    return reader.SetOption(bits);
}

bool VunLvOnrmImpHeader(COnrmImp& reader, Header& header) {
    return reader.Header(header);
}

bool VunLvOnrmImpGetAngebotsPreis(COnrmImp& reader, OfferPrice& price, bool restart) {
    return reader.NextOfferPrice(price, restart);
}

bool VunLvOnrmImpPos(COnrmImp& reader, Position& position) {
    return reader.Pos(position);
}

int VunLvOnrmImpGetText(const COnrmImp& reader, TextKind kind, int n, chain& line) {
    return reader.GetText(kind, n, line);
}

bool VunLvOnrmImpGetTextErg(COnrmImp& reader, unsigned mask, TextSupplement& supplement, bool restart) {
    return reader.NextSupplement(mask, supplement, restart);
}

void VunLvOnrmImpClose(ReaderPtr /*reader*/) {}
