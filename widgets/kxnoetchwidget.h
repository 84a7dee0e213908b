#pragma once

#include <QWidget>

// A plain container that takes the no-etch style (applyNoEtchStyle) as it is made, so that the
// widgets built in it inherit it as they come; setting the style on a built tree afterwards
// would apply the style sheet to every widget of it once more.
class kxNoEtchWidget : public QWidget
{
    Q_OBJECT
public:
    explicit kxNoEtchWidget(QWidget* parent = nullptr);
};
