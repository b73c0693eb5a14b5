/*
 * Adds the commands for inserting a catalogue position and for choosing the catalogue. The
 * insertion runs in CDBD, which gets a callback for asking the user; the callback shows the dialog
 * with a proposal and returns the input, or nothing on cancel.
 */
#include "workbench/ui/dbd/dbd_commands.h"

#include <QFormLayout>

#include "framework/ui/controls/edit_amount.h"
#include "workbench/application/scan_app.h"
#include "workbench/dbd/dbd_catalog.h"
#include "workbench/dbd/dbd_insert.h"
#include "workbench/ui/dbd/dbd_ui_texts.h"
#include "workbench/ui/fields/fields.h"
#include "workbench/ui/frame/main_frame.h"
#include "workbench/ui/view/scan_text_view.h"

namespace {

// OZ and quantity of the position; an empty quantity is none.
class CDBDDlg final : public CVunDialog {
public:
    CDBDDlg(QWidget* owner, const DbdInput& proposal)
        : CVunDialog(DbdUi::Caption, owner),
          m_oz(new CVunEdit),
          m_quantity(new CVunEditDoubleSpace({.decimals = 3, .emptyAllowed = true})) {
        m_oz->SetWidthInChars(24);
        m_quantity->SetValue(proposal.quantity);
        auto* form = new QFormLayout;
        form->addRow(new CVunLabel(DbdUi::Oz, m_oz), m_oz);
        form->addRow(new CVunLabel(DbdUi::Quantity, m_quantity), m_quantity);
        Body().addLayout(form);
        m_oz->setFocus();
    }

    // Meant to be read after DoModal() has succeeded, when OnOK() has already updated the quantity
    // from its field.
    DbdInput Input() const { return {.oz = ToChain(m_oz->text()).Str(), .quantity = m_quantity->GetAmount()}; }

protected:
    // False keeps the dialog open, so a quantity that the field does not accept never reaches
    // Input().
    bool OnOK() override { return m_quantity->UpdateValue(); }

private:
    CVunEdit* m_oz;
    CVunEditDoubleSpace* m_quantity;
};

void OnInsertDbdPosition(CScanMainFrame& frame) {
    CDBD insertion(frame.View(), frame.App().GetDbdCatalog());
    insertion.InsertPosition(&frame, [&frame](const DbdInput& proposal) -> std::optional<DbdInput> {
        CDBDDlg dialog(&frame, proposal);
        // The input is copied out before the dialog, a local object, is destroyed.
        return dialog.DoModal() ? std::optional(dialog.Input()) : std::nullopt;
    });
}

}  // namespace

void AddDbdCommands(CScanMainFrame& frame) {
    frame.AddCommands({
        {Command::InsertDbdPosition, Needs::Idle, [&frame] { OnInsertDbdPosition(frame); }},
        {Command::SelectDbdCatalog, Needs::Idle, [&frame] { frame.App().GetDbdCatalog().SelectCatalog(&frame); }},
    });
}
