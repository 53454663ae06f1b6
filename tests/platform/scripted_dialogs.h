#pragma once
// Dialogs that tests answer: each file dialog takes the next prepared answer (none: cancelled),
// and every request and message is kept.
#include "platform/dialogs.h"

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
    // PDF file `printFile`.
    std::vector<bool> printAnswers;
    QString printFile;
    int printRequests = 0;
    bool confirmPrint(QWidget*, QPrinter& printer) override
    {
        ++printRequests;
        if (printAnswers.empty()) return false;
        const bool confirmed = printAnswers.front();
        printAnswers.erase(printAnswers.begin());
        if (confirmed) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printFile);
        }
        return confirmed;
    }
};

} // namespace kv::test
