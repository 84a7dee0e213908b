-- Profile catalogue schema. The application opens the built file read-only; ids are below
-- 65535 and positive, and within one group the sequences of its child groups and members are
-- distinct non-negative numbers (the catalogue check test holds the file to this).

CREATE TABLE profile_group (
    id           INTEGER PRIMARY KEY,
    name         TEXT    NOT NULL,
    description  TEXT    NOT NULL DEFAULT '',
    icon         TEXT    NOT NULL DEFAULT '',
    os_restraint INTEGER NOT NULL DEFAULT 0,  -- 0 or bit 0 set: shown on this system
    flags        INTEGER NOT NULL DEFAULT 0   -- bit 0: the picker offers the 3D link
);

-- The groups of a product configuration ("profile_set_id"); visible groups are top-level rows.
CREATE TABLE profile_set_group_inclusive (
    set_id   INTEGER NOT NULL,
    group_id INTEGER NOT NULL REFERENCES profile_group(id),
    visible  INTEGER NOT NULL DEFAULT 1,
    sequence INTEGER NOT NULL,
    PRIMARY KEY (set_id, group_id)
);

CREATE TABLE profile_group_group (
    parent_id INTEGER NOT NULL REFERENCES profile_group(id),
    child_id  INTEGER NOT NULL REFERENCES profile_group(id),
    sequence  INTEGER NOT NULL,
    PRIMARY KEY (parent_id, child_id)
);

CREATE TABLE profile_group_item (
    group_id INTEGER NOT NULL REFERENCES profile_group(id),
    item_id  INTEGER NOT NULL REFERENCES profile_item(id),
    sequence INTEGER NOT NULL,
    PRIMARY KEY (group_id, item_id)
);

-- Memberships a product configuration does not show.
CREATE TABLE profile_set_item_exclusive (
    set_id   INTEGER NOT NULL,
    group_id INTEGER NOT NULL,
    item_id  INTEGER NOT NULL,
    PRIMARY KEY (set_id, group_id, item_id)
);

-- One output profile. Codec and format names are the converter's (ffmpeg encoder and muxer
-- names; "libfaac" names the AAC encoder). Frame rates are in thousandths of a frame per second,
-- bit rates in bit/s. Choice lists are "value$label" entries separated by ","; resolutions are
-- plain "width*height" entries.
CREATE TABLE profile_item (
    id                  INTEGER PRIMARY KEY,
    name                TEXT    NOT NULL,
    description         TEXT    NOT NULL DEFAULT '',
    icon                TEXT    NOT NULL DEFAULT '',
    icon_large          TEXT    NOT NULL DEFAULT '',
    format_ext          TEXT    NOT NULL,
    format_name         TEXT    NOT NULL,
    audio_format        INTEGER NOT NULL DEFAULT 0,  -- non-zero: audio only
    video_codec_name    TEXT    NOT NULL DEFAULT '',
    width               INTEGER NOT NULL DEFAULT 0,
    height              INTEGER NOT NULL DEFAULT 0,
    keep_ori_frame_rate INTEGER NOT NULL DEFAULT 0,
    frame_rate          INTEGER NOT NULL DEFAULT 0,
    video_bitrate       INTEGER NOT NULL DEFAULT 0,
    audio_codec_name    TEXT    NOT NULL DEFAULT '',
    sample_rate         INTEGER NOT NULL DEFAULT 0,
    channel             INTEGER NOT NULL DEFAULT 0,
    audio_bitrate       INTEGER NOT NULL DEFAULT 0,
    extra_param         TEXT    NOT NULL DEFAULT '',
    video_codecs        TEXT    NOT NULL DEFAULT '',
    resolutions         TEXT    NOT NULL DEFAULT '',
    frame_rates         TEXT    NOT NULL DEFAULT '',
    video_bitrates      TEXT    NOT NULL DEFAULT '',
    audio_codecs        TEXT    NOT NULL DEFAULT '',
    sample_rates        TEXT    NOT NULL DEFAULT '',
    channels            TEXT    NOT NULL DEFAULT '',
    audio_bitrates      TEXT    NOT NULL DEFAULT '',
    os_restraint        INTEGER NOT NULL DEFAULT 0,
    "3d_output"         INTEGER NOT NULL DEFAULT 0,  -- 1-4 split layouts, 10-19 anaglyph kinds
    "3d_depth"          INTEGER NOT NULL DEFAULT 0,
    "3d_switch_LR"      INTEGER NOT NULL DEFAULT 0,
    flags               INTEGER NOT NULL DEFAULT 0
);

-- Accepted input formats of a product configuration ("input_set_id").
CREATE TABLE input_set (
    id               INTEGER PRIMARY KEY,
    support_allfiles INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE input_filter (
    id         INTEGER PRIMARY KEY,
    name       TEXT    NOT NULL,
    extern_fmt TEXT    NOT NULL,  -- "*.suffix" patterns separated by ";"
    audio_fmt  INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE input_set_filter (
    set_id    INTEGER NOT NULL REFERENCES input_set(id),
    filter_id INTEGER NOT NULL REFERENCES input_filter(id),
    PRIMARY KEY (set_id, filter_id)
);
