/*
 * Each step runs in one store transaction: the first sends head and preamble, later ones the
 * record at m_lineNo, then the hint texts noted while building it. The step that reaches kEnd also
 * sends the closing record.
 */
#include "export/records/record_pass.h"

#include "export/drivers/export_driver.h"
#include "workbench/document/scan_doc.h"

RecordPass::Result RecordPass::Step() {
    const LvtxtTransaction transaction(m_document.SequentialAccess(), LvtxtMode::ReadRewrite);
    if (!transaction || !(m_headSent ? OutputPosition() : OutputPreamble()) || !OutputHintTexts()) {
        return Result::Failed;
    }
    if (m_lineNo != RecordBuilder::kEnd) {
        return Result::More;
    }
    m_builder.BuildEnd();
    return Send() ? Result::Done : Result::Failed;
}

bool RecordPass::OutputPreamble() {
    m_headSent = true;
    m_builder.BuildHead(false);
    if (!Send()) {
        return false;
    }
    m_lineNo = m_builder.BuildPreamble();
    // Without text lines nothing is sent, which counts as success; hint texts noted there still
    // follow.
    return m_builder.Record().textLines == 0 || Send();
}

bool RecordPass::OutputPosition() {
    m_lineNo = m_builder.BuildPositionRecord(m_lineNo);
    if (m_builder.NeedsShortText()) {
        m_driver.KTextCheck(m_builder.Record());
        // Uses what KTextCheck has just consumed, so it must directly follow that call.
        if (!m_builder.MarkConsumedAsShortText()) {
            return false;
        }
    }
    return Send();
}

bool RecordPass::OutputHintTexts() {
    while (m_builder.BuildHintText()) {
        if (!Send()) {
            return false;
        }
    }
    return true;
}

bool RecordPass::Send() {
    if (m_releasesObjects) {
        m_builder.OfferObject();
    }
    const bool sent = m_driver.PosOut(m_builder.Record());
    // Also after a failed send; it clears the record's object pointers.
    if (m_releasesObjects) {
        m_builder.ReleaseObject();
    }
    return sent;
}
