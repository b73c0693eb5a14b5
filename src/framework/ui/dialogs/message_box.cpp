/*
 * Builds a dialog that shows a small markup language as Qt rich text beside up to two icons.
 * MarkupAsHtml cuts the text at the tags it knows, escapes what lies between them and has
 * TagAsHtml translate each tag. The constructor puts the result into one label, limits its width
 * and lets it wrap.
 */
#include "framework/ui/dialogs/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QRegularExpression>

#include "base/strings.h"
#include "framework/ui/controls/label.h"
#include "framework/ui/icons.h"

namespace {

constexpr int kMaxFontPixels = 96;

QString Attribute(const QString& tag, const QString& name) {
    // Only a value in double quotes is found; a missing attribute gives an empty string. The value
    // is escaped so that it cannot end the attribute it is later put into.
    return QRegularExpression("\\b" + name + "\\s*=\\s*\"([^\"]*)\"").match(tag).captured(1).toHtmlEscaped();
}

QString FontStyle(const QString& tag) {
    QString style;
    // A missing or non-numeric size reads as 0 and adds no style. Otherwise the amount counts: -12
    // gives 12px, and 200 is cut to 96px. The lowest int has no positive counterpart in 32 bits,
    // hence qint64.
    if (const int size = Attribute(tag, "size").toInt(); size != 0) {
        style += QString("font-size:%1px;").arg(std::min<qint64>(std::abs(qint64{size}), kMaxFontPixels));
    }
    // The first character is exchanged for '#', so a missing colour leaves a bare '#', which is
    // not valid and adds no style.
    if (const QColor color("#" + Attribute(tag, "color").mid(1)); color.isValid()) {
        style += "color:" + color.name() + ";";
    }
    if (const QString face = Attribute(tag, "face").remove(QRegularExpression(R"([^\w -])")); !face.isEmpty()) {
        style += "font-family:'" + face + "';";
    }
    return style;
}

QString TagAsHtml(const QString& tag) {
    if (tag.startsWith("<a ")) {
        return "<a href=\"" + Attribute(tag, "href") + "\">";
    }
    if (tag.startsWith("<font")) {
        return "<span style=\"" + FontStyle(tag) + "\">";
    }
    return tag == "</font>" ? "</span>" : tag.startsWith("<hr") ? "<hr>" : tag;
}

// Only the known tags are passed on, so that no text can make the label load a picture or a file.
QString MarkupAsHtml(const QString& markup) {
    const QRegularExpression knownTag(R"(</?[biu]>|</a>|</font>|<(a href|font|hr)\b[^<>]*>)");
    const auto escaped = [&](qsizetype from, qsizetype to) {
        return markup.mid(from, to - from).toHtmlEscaped().remove('\r').replace('\n', "<br>");
    };
    QString html;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& tag : knownTag.globalMatch(markup)) {
        html += escaped(done, tag.capturedStart()) + TagAsHtml(tag.captured());
        done = tag.capturedEnd();
    }
    return html + escaped(done, markup.size());
}

QIcon IconOf(MessageIcon icon) {
    // The names stand in the order of the MessageIcon values, which index them.
    constexpr std::string_view kNames[] = {"", "error", "help", "warning", "info"};
    return VunIcon(kNames[static_cast<int>(icon)]);
}

}  // namespace

CVunMessageBox::CVunMessageBox(std::string_view markup, std::string_view caption, const QIcon& icon,
                               const QIcon& secondIcon)
    : CVunDialog(caption.empty() ? QApplication::applicationName() : ToQString(caption), nullptr,
                 QDialogButtonBox::Ok) {
    auto* icons = new QVBoxLayout;
    for (const QIcon& picture : {icon, secondIcon}) {
        if (!picture.isNull()) {
            icons->addWidget(&(new CVunLabel)->SetIcon(picture, 48));
        }
    }
    icons->addStretch();

    auto* text = new QLabel;
    text->setTextFormat(Qt::RichText);
    text->setText(MarkupAsHtml(ToQString(markup)));
    text->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // Measured before word wrap is on, the hint is the width of the longest line; longer texts
    // stop at 64 average characters and wrap.
    text->setMinimumWidth(std::min(text->sizeHint().width(), fontMetrics().averageCharWidth() * 64));
    text->setWordWrap(true);
    connect(text, &QLabel::linkActivated, this, OpenLink);

    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    row->addLayout(icons);
    row->addWidget(text, 1);
    Body().addLayout(row);
    Buttons().buttons().front()->setFocus();
}

CVunMessageBox::CVunMessageBox(std::string_view markup, std::string_view caption, MessageIcon icon)
    : CVunMessageBox(markup, caption, IconOf(icon)) {}

int StrReplaceAll(chain& text, std::string_view what, std::string_view with) {
    return VunStrReplace(text, what, with);
}
