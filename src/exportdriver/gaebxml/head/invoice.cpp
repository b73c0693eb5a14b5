/*
 * Writes the `Invoice` element with its parties, header, creator and, for an ordinary invoice, the
 * statement of shares, payments and earlier invoices. Kind B, told by the phase text, refers to
 * another invoice and goes without the statement. `WriteInvoiceDocument` runs first and returns
 * the element. `CompleteInvoiceShares` is meant for later, as it needs the basic amount, and it
 * adds a share only where the schema wants one and the header has none. Both need a header that
 * holds an invoice.
 */
#include "exportdriver/gaebxml/head/invoice.h"

#include "exportdriver/gaebxml/head/award.h"
#include "exportdriver/gaebxml/markup.h"
#include "exportdriver/gaebxml/shared_elements.h"

namespace gaebxml {
namespace {

// The invoice itself, its payments and the earlier invoices share this, so the default word is the
// same in all three.
std::string_view InvoiceTypeText(LvInvoiceType type) {
    return ToGaebXmlWord(GaebXmlWord::kInvoiceTypes, type, "single invoice");
}

// The papers that go with an invoice issued in another format (rechnungsbegründende Unterlagen).
bool IsKindB(const ExportContext& context) {
    return context.header.dpText == "B";
}

// XML Schema knows no year 0, so there the empty date is the first day of the year 1.
void AddMandatoryDate(const ExportContext& context, GaebNode parent, std::string_view name, const LvDateTime& date) {
    // The element is written even for an empty date. Without the schema its text is then whatever
    // `GetIsoDate` gives.
    parent.AddText(name, date.IsEmpty() && context.FollowsSchema() ? chain("0001-01-01") : date.GetIsoDate());
}

void WriteInvoiceHeader(const ExportContext& context, GaebNode element, const CVunLvInvoiceHeader& invoice) {
    // Kind B names only the invoice it belongs to. Number, date, type and settlement are stated by
    // that invoice.
    if (IsKindB(context)) {
        element.AddText("RefInvoiceNo", invoice.refInvoiceNo);
    } else {
        context.AddMandatory(element, "InvoiceNo", invoice.invoiceNo, 80);
        AddMandatoryDate(context, element, "InvoiceDate", invoice.invoiceDate);
        element.AddText("InvoiceType", InvoiceTypeText(invoice.invoiceType));
        AddYesIf(element, "CreditNote", invoice.creditNote);
        element.AddText("SettlementType", invoice.accumulated ? "accumulated" : "periodic");
        // A sequential number of 0 means there is none.
        if (invoice.sequentialNo != 0) {
            element.AddInt("SequentialNo", invoice.sequentialNo);
        }
    }
    // Outside the branch, since both kinds state the period of the service.
    AddMandatoryDate(context, element, "ServiceProvisionStartDate", invoice.periodFrom);
    AddMandatoryDate(context, element, "ServiceProvisionEndDate", invoice.periodTo);
}

void WriteInvoiceShare(const ExportContext& context, GaebNode invoice, const LvInvoiceShare& share) {
    const GaebNode element = invoice.AddChild("InvoiceShare");
    element.AddText("InvoiceShareType", ToGaebXmlWord(GaebXmlWord::kInvoiceShareTypes, share.type));
    context.AddCut(element, "Description", share.description, 256);
    // A share has either `Total` or `Percent`, never both, and the amount wins. With an amount of
    // 500 and 10 percent only `Total` is written; without an amount `Percent` is written, whatever
    // its value.
    if (!AddIfSet(element, "Total", share.amount, kAmountDecimals)) {
        element.AddNumber("Percent", share.percent.GetValue(), context.PercentDecimals());
    }
    AddYesIf(element, "CounterClaim", share.counterClaim);
}

// VAT, total and date are written even when they are empty or zero, while the two discount fields
// appear only when set.
void WritePaymentMade(const ExportContext& context, GaebNode element, const LvPaymentMade& payment) {
    element.AddNumber("TotalVAT", payment.vatAmount.GetValue(), kAmountDecimals);
    AddIfSet(element, "DiscountAmt", payment.discountAmount, kAmountDecimals);
    AddIfSet(element, "DiscountVATAmt", payment.discountVatAmount, kAmountDecimals);
    element.AddNumber("Total", payment.total.GetValue(), kAmountDecimals);
    AddMandatoryDate(context, element, "PaymentDate", payment.date);
    // Unlike the invoice header and the earlier invoices, a payment without a type gets no
    // `InvoiceType` instead of the default word.
    if (payment.invoiceType != LvInvoiceType::None) {
        element.AddText("InvoiceType", InvoiceTypeText(payment.invoiceType));
    }
    element.AddText("InvoiceNo", payment.invoiceNo);
    AddIfAny(element, "PaymentNo", payment.paymentNo);
    AddIfAny(element, "PaymentNote", payment.note);
}

void WriteInvoiceMadeOut(const ExportContext& context, GaebNode element, const LvInvoiceMadeOut& earlier) {
    element.AddNumber("TotalVAT", earlier.vatAmount.GetValue(), kAmountDecimals);
    element.AddNumber("Total", earlier.total.GetValue(), kAmountDecimals);
    AddMandatoryDate(context, element, "InvoiceDate", earlier.date);
    element.AddText("InvoiceType", InvoiceTypeText(earlier.invoiceType));
    element.AddText("InvoiceNo", earlier.invoiceNo);
}

void WriteStatement(const ExportContext& context, GaebNode element, const CVunLvInvoiceHeader& invoice) {
    const GaebNode recipient = element.AddChild("InvoiceRecipient");
    WriteAddress(recipient.AddChild("Address"), invoice.recipient.address, &context);
    // The recipient's tax number is optional, whereas the creator's is mandatory in
    // `WriteInvoiceDocument`.
    context.AddIfAny(recipient, "TaxNo", invoice.recipient.taxNo, 80, "InvoiceRecipient");
    AddIfAny(element, "BudgetDept", invoice.budgetDept);
    AddIfAny(element, "BookingNo", invoice.bookingNo);
    AddIfAny(element, "QuantityDeterminationRemark", invoice.qtyDetermRemark);
    for (const LvInvoiceShare& share : invoice.shares) {
        WriteInvoiceShare(context, element, share);
    }
    for (const LvPaymentTerm& term : invoice.paymentTerms) {
        WriteCashDiscount(context, element.AddChild("Terms"), term);
    }
    for (const LvPaymentMade& payment : invoice.paymentsMade) {
        WritePaymentMade(context, element.AddChild("PaymentMade"), payment);
    }
    for (const LvInvoiceMadeOut& earlier : invoice.invoicesMadeOut) {
        WriteInvoiceMadeOut(context, element.AddChild("InvoiceMadeOut"), earlier);
    }
    // The gross total comes from the sums in the header and is not added up from the shares above.
    element.AddNumber("TotalGross", context.header.sums.summe_brutto.GetValue(), kAmountDecimals);
}

}  // namespace

GaebNode WriteInvoiceDocument(const ExportContext& context, GaebNode root) {
    // Dereferenced without a test: the caller must make sure that the header has an invoice.
    const CVunLvInvoiceHeader& invoice = *context.header.invoice;
    const GaebNode element = root.AddChild("Invoice");
    element.AddText("DP", context.PhaseText());
    WriteParties(context, element);
    for (const LvText& text : invoice.additionalTexts) {
        WriteAddText(context, element, text);
    }
    WriteInvoiceHeader(context, element.AddChild("InvoiceHeader"), invoice);
    const GaebNode creator = element.AddChild("InvoiceCreator");
    WriteAddress(creator.AddChild("Address"), invoice.creator.address, &context);
    context.AddMandatory(creator, "TaxNo", invoice.creator.taxNo, 80, "InvoiceCreator");
    if (!IsKindB(context)) {
        WriteStatement(context, element, invoice);
    }
    // These are the attributes of the LV; the invoice header supplies none here.
    context.WriteUserAttributes(element, context.header.userAttributes);
    return element;
}

// With the schema, an ordinary invoice without shares and a basic amount of 1200, one
// `InvoiceShare` with a `Total` of 1200 is added. Kind B has no statement and so gets no share,
// and an invoice with shares of its own is left as it is.
void CompleteInvoiceShares(const ExportContext& context, GaebNode invoice, double basicAmount) {
    if (context.FollowsSchema() && !IsKindB(context) && context.header.invoice->shares.empty()) {
        LvInvoiceShare share;
        share.description = kNotStated;
        // Setting the amount makes `WriteInvoiceShare` choose `Total` over `Percent`. The type
        // keeps the default of `LvInvoiceShare`.
        share.amount = basicAmount;
        WriteInvoiceShare(context, invoice, share);
    }
}

}  // namespace gaebxml
