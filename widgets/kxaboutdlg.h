#pragma once

#include "widgets/kxdialogbase.h"

#include <QColor>

namespace Ui {
class kxAboutDlg;
}

// The About dialog: the product picture, name and version, the home-page and support links and
// the rights line, all from the product and affiliate configuration, so one dialog serves every
// brand. The skin may stack name and version and colour the links.
class kxAboutDlg : public kxDialogBase
{
    Q_OBJECT
    Q_PROPERTY(bool horzProductVersion READ horzProductVersion WRITE setHorzProductVersion)
    Q_PROPERTY(QColor linkFontColor READ linkFontColor WRITE setLinkFontColor)
public:
    explicit kxAboutDlg(QWidget* parent = nullptr);
    ~kxAboutDlg() override;

    bool horzProductVersion() const { return m_horzProductVersion; }
    void setHorzProductVersion(bool horizontal);
    QColor linkFontColor() const { return m_linkFontColor; }
    void setLinkFontColor(const QColor& color);

    void refreshTexts();
    // "Copyright (C) <years> <company>. All rights reserved." in the current language.
    static QString rightsLine();
    // The company the rights line names: the configured one, or a brand's own holder.
    static QString rightsHolder();

protected:
    void changeEvent(QEvent* event) override;

private:
    QString link(const QString& address) const;
    void showPicture();

    Ui::kxAboutDlg* m_form;
    bool m_horzProductVersion = true;
    QColor m_linkFontColor;
};
