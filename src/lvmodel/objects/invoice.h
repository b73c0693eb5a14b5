// What an invoice (phase 89) adds to the header.
#pragma once

#include <vector>

#include "lvmodel/objects/order.h"

enum class LvInvoiceType : int {
    None = 0,
    Deduction = 1,
    FinalAccount = 2,
    PartFinalAccount = 3,
    AdvancePayment = 4,
    SingleInvoice = 5,
    ProFormaInvoice = 6,
    ReviewedInvoice = 7,
};

// One line of the statement that leads from the basic amount to the amount due; an amount or a percentage.
struct LvInvoiceShare {
    enum class Type : int {
        BasicAmount = 0,
        DepositForFulfillment = 1,
        DepositForDefects = 2,
        SecurityDeposit = 3,
        ContractPenalty = 4,
        ConstructionSign = 5,
        Power = 6,
        Water = 7,
        Preparation = 8,
        BuildersRiskInsurance = 9,
        WithholdingTax = 10,
        OtherDiscount = 11,
        PaymentsReceived = 12,
        AmountInvoices = 13,
        OutstandingAmount = 14,
        Subtotal = 15,
        SmallContractExtra = 16,
        PercentageExtraOrDeduction = 17,
        Discount = 18,
        Vat = 19,
    };

    Type type = Type::BasicAmount;
    chain description;
    LvNumber amount;
    LvNumber percent;
    bool counterClaim = false;
};

// A payment received for an earlier invoice.
struct LvPaymentMade {
    chain invoiceNo;
    LvInvoiceType invoiceType = LvInvoiceType::None;
    LvDateTime date;
    chain paymentNo;
    LvNumber total;
    LvNumber vatAmount;
    LvNumber discountAmount;
    LvNumber discountVatAmount;
    chain note;
};

// An earlier invoice of the same contract.
struct LvInvoiceMadeOut {
    chain invoiceNo;
    LvInvoiceType invoiceType = LvInvoiceType::None;
    LvDateTime date;
    LvNumber total;
    LvNumber vatAmount;
};

// The creator or the recipient of an invoice.
struct LvInvoiceParty {
    LvAddress address;
    chain taxNo;
};

// The invoice data of the header. The gross total is in the header's sums.
struct CVunLvInvoiceHeader {
    chain invoiceNo;
    LvDateTime invoiceDate;
    LvInvoiceType invoiceType = LvInvoiceType::SingleInvoice;
    bool creditNote = false;
    bool accumulated = false;  // the settlement is accumulated, not periodic
    int sequentialNo = 0;
    LvDateTime periodFrom;
    LvDateTime periodTo;
    LvInvoiceParty creator;
    LvInvoiceParty recipient;
    chain refInvoiceNo;
    chain budgetDept;
    chain bookingNo;
    chain qtyDetermRemark;
    std::vector<LvPaymentTerm> paymentTerms;
    std::vector<LvInvoiceShare> shares;
    std::vector<LvPaymentMade> paymentsMade;
    std::vector<LvInvoiceMadeOut> invoicesMadeOut;
    std::vector<LvText> additionalTexts;
};
