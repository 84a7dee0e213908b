#pragma once

// Builders of model rows and scripted users shared by the model tests; the media records come
// from the records tests' builders.

#include "tests/records/recordfixtures.h"

#include "model/tcmodelinteraction.h"
#include "profiles/tcprofilegroup.h"
#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilemodel.h"

#include <QModelIndex>

// The user, as a script: answers are taken in order; every question and message is recorded.
// A question without a scripted answer is answered with Cancel and counted as unexpected.
class KxScriptedInteraction : public TcModelInteraction
{
public:
    struct Shown
    {
        Icon icon;
        QString title;
        QString text;
    };

    QList<int> overwriteAnswers;
    QStringList overwriteQuestions;
    QList<int> messageAnswers;
    QList<Shown> messages;
    int unexpected = 0;

    int askOverwrite(QWidget*, const QString& text) override
    {
        overwriteQuestions.append(text);
        if (overwriteAnswers.isEmpty()) {
            ++unexpected;
            return Cancel;
        }
        return overwriteAnswers.takeFirst();
    }
    int message(Icon icon, QWidget*, const QString& title, const QString& text, int buttons, int,
                int) override
    {
        messages.append({icon, title, text});
        return messageAnswers.isEmpty() ? (buttons & Ok ? int(Ok) : int(Cancel))
                                        : messageAnswers.takeFirst();
    }
    void showRefusedFiles(QWidget*, const QString& title, const QString& text, const QStringList&,
                          const QStringList&) override
    {
        messages.append({Warning, title, text});
    }
    bool askDvdOnlyTitles(QWidget*, bool*, bool*) override
    {
        ++unexpected;
        return false;
    }
    bool askDvdLoadingMode(QWidget*, int*, bool*) override
    {
        ++unexpected;
        return false;
    }
    void beginProgress(QWidget*, const QString&, int) override {}
    void setProgress(int, const QString&) override {}
    bool progressCancelled() const override { return false; }
    void endProgress() override {}
};

// A profile catalogue of one group, built in memory.
class KxProfileFixture
{
public:
    static constexpr int GroupId = 1;

    TcProfileModel model;
    TcProfileGroup* group = nullptr;

    KxProfileFixture()
    {
        group = new TcProfileGroup(GroupId, QStringLiteral("Video"), &model);
        group->setModel(&model);
        model.rootGroup()->addChildGroup(group, 1);
        model.addGroup(group);
    }

    TcProfileItem* add(int id, const QString& name, const QString& extension, const QString& format,
                       const QString& videoCodec, int width, int height, const QString& audioCodec,
                       int channels, bool audioOnly = false)
    {
        TcProfileItem* p = new TcProfileItem(&model);
        p->setId(id);
        p->setName(name);
        p->setModel(&model);
        p->format_ext = extension;
        p->format_name = format;
        p->audio_format = audioOnly ? 1 : 0;
        p->video_codec_name = videoCodec;
        p->width = width;
        p->height = height;
        p->frame_rate = 25000;
        p->video_bitrate = 1500000;
        p->display_ratio_width = 16;
        p->display_ratio_height = 9;
        p->audio_codec_name = audioCodec;
        p->sample_rate = 44100;
        p->audio_bitrate = 128000;
        p->channel = channels;
        group->addMember(p, id);
        group->finalize();
        model.addProfile(p);
        return p;
    }

    QModelIndex index(int id) const { return model.indexOf(GroupId, id); }
    QModelIndex groupIndex() const { return model.indexOfGroup(group); }

    // The usual catalogue of the tests: an MP4 profile, an audio-only one, a PSP and a DV one.
    enum
    {
        Mp4 = 10,
        Mp3 = 11,
        Psp = 12,
        Dv = 13,
        SixChannels = 14,
        Mono = 15
    };
    void addStandard()
    {
        add(Mp4, QStringLiteral("MP4 Video"), QStringLiteral(".mp4"), QStringLiteral("mp4"),
            QStringLiteral("libx264"), 1280, 720, QStringLiteral("aac"), 2);
        add(Mp3, QStringLiteral("MP3 Audio"), QStringLiteral(".mp3"), QStringLiteral("mp3"),
            QString(), 0, 0, QStringLiteral("libmp3lame"), 2, true);
        add(Psp, QStringLiteral("PSP Video"), QStringLiteral(".mp4"), QStringLiteral("psp"),
            QStringLiteral("mpeg4"), 320, 240, QStringLiteral("aac"), 2);
        add(Dv, QStringLiteral("DV"), QStringLiteral(".dv"), QStringLiteral("dv"),
            QStringLiteral("dvvideo"), 720, 576, QStringLiteral("pcm_s16le"), 2);
        add(SixChannels, QStringLiteral("AC3 5.1"), QStringLiteral(".mkv"),
            QStringLiteral("matroska"), QStringLiteral("libx264"), 1920, 1080,
            QStringLiteral("ac3"), 6);
        add(Mono, QStringLiteral("Mono"), QStringLiteral(".mp4"), QStringLiteral("mp4"),
            QStringLiteral("libx264"), 640, 480, QStringLiteral("aac"), 1);
    }
};

#include "model/tccolumnkey.h"
#include "model/tcvideoitem.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitemcontainer.h"

#include <QAbstractItemModelTester>
#include <QObject>

#include <memory>

// The base of the list tests: a list model with the "File Name" column over the standard
// catalogue, watched by QAbstractItemModelTester, and a scripted user.
class KxModelTestBase : public QObject
{
protected:
    void setUpModel()
    {
        static const char* const keys[] = {TcColumnKey::FileName, nullptr};
        m_profiles = std::make_unique<KxProfileFixture>();
        m_profiles->addStandard();
        m_model = std::make_unique<TcVideoModel>();
        m_model->setColumnKeys(keys);
        m_model->setProfileModel(&m_profiles->model);
        m_user = std::make_unique<KxScriptedInteraction>();
        m_model->setInteraction(m_user.get());
        m_tester = std::make_unique<QAbstractItemModelTester>(
            m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    // Returns the number of questions nobody had scripted an answer for.
    int tearDownModel()
    {
        m_tester.reset();
        m_model.reset();
        m_profiles.reset();
        const int unexpected = m_user ? m_user->unexpected : 0;
        m_user.reset();
        return unexpected;
    }

    // A file row built aside, as the loaders do, then placed at the end of the list.
    TcVideoItem* addRow(const QString& path, int profile = KxProfileFixture::Mp4,
                        const TcMediaInfo& info = kxMediaInfo(1, 1))
    {
        auto* row = new TcVideoItem(m_model.get());
        row->setSource(path, m_profiles->index(profile), &info, QImage(), false);
        m_model->rootItem()->insertChildAt(row, -1);
        return row;
    }

    std::unique_ptr<KxProfileFixture> m_profiles;
    std::unique_ptr<TcVideoModel> m_model;
    std::unique_ptr<KxScriptedInteraction> m_user;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};
