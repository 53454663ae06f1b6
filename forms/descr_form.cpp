/*
 * Fills the window with a single plain-text editor; the layout has no margins and the window is
 * not fixed, so the editor grows and shrinks with it.
 */
#include "forms/descr_form.h"

#include "forms/form_parts.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kv::forms {

void setupDescrForm(QWidget& window, DescrForm& f)
{
    setupWindow(window, "DescrForm", QStringLiteral("Beschreibung"), QSize(384, 197), false);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    f.BufMemo = new QPlainTextEdit(&window);
    f.BufMemo->setObjectName(QStringLiteral("BufMemo"));
    layout->addWidget(f.BufMemo);
}

} // namespace kv::forms
