#pragma once

#include <QFrame>
#include <QModelIndex>

#include <vector>

class QTCConverterWrapper;
class TcEditSettings;
class TcVideoModelItem;

// The conversion unit of one row of a run: it converts the row's checked outputs one at a time,
// each through its own converter wrapper fed with copies of the row's edit records, and relays
// the wrapper's signals to the scheduler. It has no visible content.
class TcClipwright : public QFrame
{
    Q_OBJECT
public:
    explicit TcClipwright(QWidget* parent = nullptr);
    ~TcClipwright() override;

    bool setSource(const QModelIndex& index, int outputIndex);
    bool setSourceItem(TcVideoModelItem* item, int outputIndex);
    void setCpuAffinity(int mask) { m_nAffinityMask = mask; }
    void setConvertInfoMode(bool on) { m_bConvertInfoMode = on; }
    double duration() const { return m_dDuration; }

    TcVideoModelItem* item() const { return m_pItem; }
    int outputIndex() const { return m_nOutputIndex; }
    QTCConverterWrapper* wrapper() const { return m_pWrapper; }

    // Deep copies of the edit records the row converts from (a Blu-ray row with parts: the
    // parts', after they were brought in step with the row), in list order.
    static std::vector<TcEditSettings> collectEditSettings(TcVideoModelItem* item);
    // Seconds the row's records cover: the sum of their trim lengths; above 0 at least 1.
    static double computeDuration(TcVideoModelItem* item);

signals:
    void convertStarted();
    void convertPaused();
    void convertStopped(bool bError, bool bCanceled);
    void progressChanged(double nProgress);

public slots:
    void onConvert();
    void onPause();
    void onContinue();
    void onCancel();
    void onConvertStarted();
    void onConvertPaused();
    void onConvertStopped(bool bError, bool bCanceled);
    void onProgressChanged(double nProgress);

private:
    // Lets the wrapper go, together with the records its driver points at; deferred when the
    // wrapper is inside its own signal.
    void releaseWrapper(bool deferred);

    TcVideoModelItem* m_pItem = nullptr;
    int m_nOutputIndex = 0;
    QTCConverterWrapper* m_pWrapper = nullptr;
    double m_dDuration = 0;
    bool m_bConvertInfoMode = false;
    int m_nAffinityMask = 0;
};
