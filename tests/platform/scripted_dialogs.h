#pragma once
// Dialogs that tests answer: each file dialog takes the next prepared answer (none: cancelled),
// and every request and message is kept.
#include "platform/dialogs.h"

#include <QPageLayout>
#include <QPrinter>
#include <QStringList>

#include <vector>

namespace kv::test {

class ScriptedDialogs final : public Dialogs {
public:
    QStringList openAnswers, saveAnswers;
    std::vector<FileDialogRequest> openRequests, saveRequests;
    struct Message {
        QString title, text;
    };
    std::vector<Message> messages;

    QString openFileName(QWidget*, const FileDialogRequest& request) override
    {
        openRequests.push_back(request);
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    }
    QString saveFileName(QWidget*, const FileDialogRequest& request) override
    {
        saveRequests.push_back(request);
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }
    void showMessage(QWidget*, const QString& text) override { messages.push_back({applicationTitle(), text}); }

    // Each print dialog takes the next answer (none: cancelled); a confirmed one prints into the
    // PDF file `printFile`. Each dialog keeps the file its printer printed into when the dialog
    // opened, and the page layout it left.
    std::vector<bool> printAnswers;
    QString printFile;
    int printRequests = 0;
    struct PrinterShown {
        QString fileBefore;
        QPageLayout pageLayout;
    };
    std::vector<PrinterShown> printersShown;
    bool confirmPrint(QWidget*, QPrinter& printer) override
    {
        ++printRequests;
        printersShown.push_back({printer.outputFileName(), {}});
        if (printAnswers.empty()) return false;
        const bool confirmed = printAnswers.front();
        printAnswers.erase(printAnswers.begin());
        if (confirmed) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printFile);
        }
        printersShown.back().pageLayout = printer.pageLayout();
        return confirmed;
    }
};

} // namespace kv::test
