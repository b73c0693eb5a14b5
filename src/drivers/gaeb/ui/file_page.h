// The page "Datei" of the GAEB option sheets: file name, data kind, text version and currency.
#pragma once

#include <QComboBox>
#include <span>

#include "drivers/gaeb/gaeb_texts.h"
#include "drivers/gaeb/ui/sheet_page.h"

class GaebFilePage : public GaebSheetPage {
public:
    bool OnKillActive() override;

protected:
    struct DataKindEntry {
        int code;
        QString text;
    };

    explicit GaebFilePage(GaebSheet& values);

    // A driver's page fills the list, and again when the offer changes.
    void SetDataKinds(const std::vector<DataKindEntry>& kinds);
    void SetDataKinds(std::span<const GaebDataKind> kinds);
    void AddRowAboveDataKind(TextId label, QWidget* control);
    void AddLvNames(int nameLength, int labelLength);
    void ShowValues();

private:
    void AddFileRow();
    void AddTextVersion();
    void AddCurrency();
    QComboBox* MakeCurrencyBox(chain GaebCurrency::*part, int maxLength);
    void TakeFileName(const QString& typed);
    void Browse();

    GaebSheet& m_values;
    QFormLayout* m_form = new QFormLayout;
    QLineEdit* m_file = new QLineEdit;
    QComboBox* m_dataKind = new QComboBox;
    QWidget* m_textVersion = nullptr;
    QWidget* m_shortTextInLongText = nullptr;
    CVunEditInt* m_shortTextLines = nullptr;
};
