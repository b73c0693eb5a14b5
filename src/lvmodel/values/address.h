// Postal, contact and bank data of a party or a place.
#pragma once

#include <vector>

#include "base/chain.h"

// A bank account of a party.
struct LvBankAccount {
    chain label;
    chain bankCode;
    chain accountNo;
    chain bic;
    chain iban;
};

// A client, bidder, site, supplier, customer or place of delivery.
struct LvAddress {
    chain Name1;
    chain Name2;
    chain Name3;
    chain Name4;
    chain Strasse;
    chain PLZ;
    chain Ort;
    chain LandBezeichnung;
    chain Text9;  // no exchange format has a place for it
    chain ILN;    // international location number
    chain Ansprechpartner;
    chain Telefon;
    chain Fax;
    chain Email;
    chain UstId;
    std::vector<LvBankAccount> banks;
};
