#pragma once

#include "widgets/kxdialogbase.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

// A framework dialog as every form builds it: an outer vertical layout holding the client frame
// "kxDialogExClient", whose vertical layout holds the content; then createFrame.
class KxTestDialog : public kxDialogBase
{
public:
    explicit KxTestDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags(),
                          bool framed = true)
        : kxDialogBase(parent, flags)
    {
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        client = new QFrame(this);
        client->setObjectName(QStringLiteral("kxDialogExClient"));
        auto* inner = new QVBoxLayout(client);
        inner->setContentsMargins(0, 0, 0, 0);
        content = new QLabel(QStringLiteral("content"), client);
        content->setMinimumSize(200, 100);
        inner->addWidget(content);
        outer->addWidget(client);
        if (framed)
            createFrame(true, false, nullptr);
    }

    QFrame* client = nullptr;
    QLabel* content = nullptr;
};
