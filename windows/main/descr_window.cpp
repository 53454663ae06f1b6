#include "windows/main/descr_window.h"

#include "platform/memo_lines.h"
#include "platform/transient_window.h"

#include <QPlainTextEdit>

namespace kv {

DescrWindow::DescrWindow()
{
    forms::setupDescrForm(*this, f_);
}

std::vector<std::string> DescrWindow::lines()
{
    return memoLines(f_.BufMemo->toPlainText());
}

void DescrWindow::showLines(const std::vector<std::string>& lines)
{
    f_.BufMemo->setPlainText(memoText(lines));
}

void DescrWindow::bringToFront()
{
    showWindow(*this);
}

void DescrWindow::hideWindow()
{
    hide();
}

} // namespace kv
