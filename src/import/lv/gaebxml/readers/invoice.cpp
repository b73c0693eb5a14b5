/*
 * Reads what an invoice says beyond its LV: phase, parties, gross total, identification, shares,
 * payment terms and earlier payments and invoices. ReadInvoiceHeader drives it and stores nearly
 * all of it in the invoice part of the LV header, with one small reader for each kind of element.
 * It runs after ReadBoQ, since both write to the header's totals.
 */
#include "import/lv/gaebxml/readers/invoice.h"

#include "import/lv/gaebxml/readers/descriptions.h"
#include "import/lv/gaebxml/readers/order.h"
#include "import/lv/gaebxml/readers/records.h"

namespace gaebxml {
namespace {

// A missing or unknown type counts as a single invoice. The invoice itself, the payments made and
// the invoices made out all share this rule.
LvInvoiceType GaebXmlInvoiceType(GaebNode parent) {
    return FromGaebXmlWord(GaebXmlWord::kInvoiceTypes, parent.Text("InvoiceType"), LvInvoiceType::SingleInvoice);
}

LvInvoiceParty ReadInvoiceParty(GaebNode party) {
    return {.address = ReadAddress(party.Child("Address")), .taxNo = party.Text("TaxNo")};
}

// An amount takes precedence over a percentage: with Total 100 and Percent 5, amount is 100 and
// percent stays unset. Percent is used only if there is no Total element. A missing or unknown
// type becomes BasicAmount.
LvInvoiceShare ReadInvoiceShare(GaebNode share) {
    return {.type = FromGaebXmlWord(GaebXmlWord::kInvoiceShareTypes, share.Text("InvoiceShareType"),
                                    LvInvoiceShare::Type::BasicAmount),
            .description = share.Text("Description"),
            .amount = Number(share, "Total"),
            .percent = share.Child("Total") ? LvNumber() : Number(share, "Percent"),
            .counterClaim = IsYes(share, "CounterClaim")};
}

LvPaymentMade ReadPaymentMade(GaebNode payment) {
    return {.invoiceNo = payment.Text("InvoiceNo"),
            .invoiceType = GaebXmlInvoiceType(payment),
            .date = Date(payment, "PaymentDate"),
            .paymentNo = payment.Text("PaymentNo"),
            .total = Number(payment, "Total"),
            .vatAmount = Number(payment, "TotalVAT"),
            .discountAmount = Number(payment, "DiscountAmt"),
            .discountVatAmount = Number(payment, "DiscountVATAmt"),
            .note = payment.Text("PaymentNote")};
}

LvInvoiceMadeOut ReadInvoiceMadeOut(GaebNode invoice) {
    return {.invoiceNo = invoice.Text("InvoiceNo"),
            .invoiceType = GaebXmlInvoiceType(invoice),
            .date = Date(invoice, "InvoiceDate"),
            .total = Number(invoice, "Total"),
            .vatAmount = Number(invoice, "TotalVAT")};
}

void ReadIdentification(GaebNode head, CVunLvInvoiceHeader& data) {
    data.invoiceNo = head.Text("InvoiceNo");
    data.refInvoiceNo = head.Text("RefInvoiceNo");
    data.invoiceDate = Date(head, "InvoiceDate");
    data.invoiceType = GaebXmlInvoiceType(head);
    data.creditNote = IsYes(head, "CreditNote");
    // Only this exact spelling counts; another word, another case or a missing element means not
    // accumulated.
    data.accumulated = head.Text("SettlementType") == "accumulated";
    data.sequentialNo = Int(head, "SequentialNo");
    data.periodFrom = Date(head, "ServiceProvisionStartDate");
    data.periodTo = Date(head, "ServiceProvisionEndDate");
}

}  // namespace

void ReadInvoiceHeader(const ReadContext& context, GaebNode invoice, CVunLvHeader& header) {
    ReadDp(invoice.Child("DP"), header);
    ReadParties(invoice, header);
    // Without a TotalGross the gross total that ReadBoQ took from the LV remains. The other sums
    // are not touched here.
    if (const GaebNode total = invoice.Child("TotalGross")) {
        header.sums.summe_brutto = GaebXmlNodeNumber(total);
    }

    // Created even if the invoice has no InvoiceHeader element, so the invoice part exists once
    // this has run. The reference points into the header and must not outlive another Emplace.
    CVunLvInvoiceHeader& data = header.invoice.Emplace();
    // These go to the invoice's own list, not to the preliminary remarks, though they carry the
    // origin Award.
    ReadAddTexts(context, invoice, LvTextOrigin::Award, data.additionalTexts);
    ReadIdentification(invoice.Child("InvoiceHeader"), data);
    data.creator = ReadInvoiceParty(invoice.Child("InvoiceCreator"));
    data.recipient = ReadInvoiceParty(invoice.Child("InvoiceRecipient"));
    data.budgetDept = invoice.Text("BudgetDept");
    data.bookingNo = invoice.Text("BookingNo");
    data.qtyDetermRemark = invoice.Text("QuantityDeterminationRemark");
    data.shares = ReadAll(invoice, "InvoiceShare", ReadInvoiceShare);
    data.paymentTerms = ReadAll(invoice, "Terms", ReadPaymentTerm);
    data.paymentsMade = ReadAll(invoice, "PaymentMade", ReadPaymentMade);
    data.invoicesMadeOut = ReadAll(invoice, "InvoiceMadeOut", ReadInvoiceMadeOut);
}

}  // namespace gaebxml
