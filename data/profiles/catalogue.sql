-- The shipped profile catalogue: groups, profiles and input formats of product set 1.
-- Built into cfg/profile.data after schema.sql. Profiles are written as drafts that name their
-- choice lists; the lists are spelled out once below and filled in when the rows are copied into
-- profile_item.

-- ---------------------------------------------------------------------------------------------
-- Groups
-- ---------------------------------------------------------------------------------------------
INSERT INTO profile_group (id, name, description, icon, flags) VALUES
    (1,  'All Profiles',   'Every profile, built-in and user defined',         'group_all.png',      0),
    (2,  'Recent Used',    'The profiles you picked last',                     'group_recent.png',   0),
    (3,  'User Defined',   'Profiles you saved from the profile settings',     'group_user.png',     0),
    (10, 'General Video',  'Common video formats for computers and players',   'group_video.png',    0),
    (11, 'HD Video',       'High definition and 4K video',                     'group_hd.png',       0),
    (12, 'Web Video',      'Video for sharing sites and web pages',            'group_web.png',      0),
    (13, 'Devices',        'Phones, tablets, game consoles and media players', 'group_devices.png',  0),
    (14, 'Phones',         'Video for smartphones and basic phones',           'group_phone.png',    0),
    (15, 'Tablets',        'Video for tablets',                                'group_tablet.png',   0),
    (16, 'Game Consoles',  'Video for game consoles and handhelds',            'group_console.png',  0),
    (17, 'Media Players',  'Video for portable media players',                 'group_player.png',   0),
    (18, '3D Video',       'Side-by-side, top-and-bottom and anaglyph 3D',     'group_3d.png',       1),
    (19, 'General Audio',  'Audio formats for music and speech',               'group_audio.png',    0),
    (20, 'Lossless Audio', 'Audio without loss of quality',                    'group_lossless.png', 0);

INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES
    (1, 2,  1, 0),
    (1, 10, 1, 1),
    (1, 11, 1, 2),
    (1, 12, 1, 3),
    (1, 13, 1, 4),
    (1, 18, 1, 5),
    (1, 19, 1, 6),
    (1, 3,  1, 7),
    (1, 1,  1, 8),
    (1, 14, 0, 9),
    (1, 15, 0, 10),
    (1, 16, 0, 11),
    (1, 17, 0, 12),
    (1, 20, 0, 13);

INSERT INTO profile_group_group (parent_id, child_id, sequence) VALUES
    (13, 14, 0),
    (13, 15, 1),
    (13, 16, 2),
    (13, 17, 3),
    (19, 20, 7);

-- ---------------------------------------------------------------------------------------------
-- Choice lists. Each list offers only values every encoder of the profile's codec lists takes.
-- ---------------------------------------------------------------------------------------------
CREATE TEMP TABLE choice (k TEXT PRIMARY KEY, v TEXT NOT NULL);
INSERT INTO choice (k, v) VALUES
    -- video encoders per container
    ('vc_mp4',     'libx264$H.264,libx265$H.265/HEVC,mpeg4$MPEG-4'),
    ('vc_h264',    'libx264$H.264'),
    ('vc_mkv',     'libx264$H.264,libx265$H.265/HEVC,libvpx-vp9$VP9,mpeg4$MPEG-4'),
    ('vc_webm',    'libvpx-vp9$VP9,libvpx$VP8'),
    ('vc_avi',     'libxvid$Xvid,mpeg4$MPEG-4,msmpeg4$MS MPEG-4 V3'),
    ('vc_wmv',     'wmv2$WMV 8'),
    ('vc_flv',     'flv$Sorenson Spark,libx264$H.264'),
    ('vc_dvd',     'mpeg2video$MPEG-2'),
    ('vc_ts',      'libx264$H.264,libx265$H.265/HEVC,mpeg2video$MPEG-2'),
    ('vc_3gp',     'h263$H.263,mpeg4$MPEG-4,libx264$H.264'),
    -- frame sizes
    ('res_general', '1920*1080,1600*900,1280*720,1024*576,960*540,848*480,720*576,720*480,640*480,640*360,480*360,320*240'),
    ('res_hd',      '3840*2160,2560*1440,1920*1080,1600*900,1280*720'),
    ('res_web',     '1920*1080,1280*720,848*480,640*360,426*240'),
    ('res_square',  '1080*1080,720*720,480*480'),
    ('res_vertical','1080*1920,720*1280,480*848'),
    ('res_dvd',     '720*576,720*480,704*576,704*480,352*576,352*480,352*288,352*240'),
    ('res_h263',    '128*96,176*144,352*288,704*576'),
    ('res_phone',   '1920*1080,1280*720,960*540,848*480,640*360'),
    ('res_tablet',  '2048*1536,1920*1080,1280*800,1280*720,1024*768'),
    ('res_console', '1920*1080,1280*720,720*480,640*480'),
    ('res_handheld','480*272,320*240'),
    ('res_player',  '640*480,480*320,320*240'),
    -- frame rates
    ('fps_keep',   '0$Keep Original,23976$23.976,24000$24,25000$25,29970$29.97,30000$30,50000$50,59940$59.94,60000$60'),
    ('fps_low',    '0$Keep Original,10000$10,12000$12,15000$15,20000$20,25000$25,29970$29.97,30000$30'),
    ('fps_dvd',    '25000$25 (PAL),29970$29.97 (NTSC),23976$23.976 (Film)'),
    -- video bit rates
    ('vbr_general', '500000$500 kbps,800000$800 kbps,1000000$1000 kbps,1500000$1500 kbps,2000000$2000 kbps,2500000$2500 kbps,3000000$3000 kbps,4000000$4000 kbps,5000000$5000 kbps,6000000$6000 kbps,8000000$8000 kbps'),
    ('vbr_hd',      '2000000$2000 kbps,3000000$3000 kbps,4000000$4000 kbps,5000000$5000 kbps,6000000$6000 kbps,8000000$8000 kbps,10000000$10000 kbps,12000000$12000 kbps,16000000$16000 kbps,20000000$20000 kbps,30000000$30000 kbps'),
    ('vbr_low',     '64000$64 kbps,96000$96 kbps,128000$128 kbps,192000$192 kbps,256000$256 kbps,384000$384 kbps,512000$512 kbps,768000$768 kbps'),
    ('vbr_dvd',     '3000000$3000 kbps,4000000$4000 kbps,5000000$5000 kbps,6000000$6000 kbps,7000000$7000 kbps,8000000$8000 kbps,9000000$9000 kbps'),
    -- audio encoders per container
    ('ac_mp4',     'libfaac$AAC,ac3$AC3'),
    ('ac_aac',     'libfaac$AAC'),
    ('ac_mkv',     'libfaac$AAC,ac3$AC3,libvorbis$Vorbis,flac$FLAC'),
    ('ac_webm',    'libopus$Opus,libvorbis$Vorbis'),
    ('ac_webm_vp8','libvorbis$Vorbis,libopus$Opus'),
    ('ac_avi',     'libmp3lame$MP3,ac3$AC3,mp2$MP2'),
    ('ac_wma',     'wmav2$WMA 2'),
    ('ac_flv',     'libmp3lame$MP3,libfaac$AAC'),
    ('ac_dvd',     'ac3$AC3,mp2$MP2'),
    ('ac_ts',      'libfaac$AAC,ac3$AC3,mp2$MP2'),
    ('ac_mp3',     'libmp3lame$MP3'),
    ('ac_alac',    'alac$ALAC'),
    ('ac_vorbis',  'libvorbis$Vorbis'),
    ('ac_opus',    'libopus$Opus'),
    ('ac_ac3',     'ac3$AC3'),
    ('ac_flac',    'flac$FLAC'),
    ('ac_wav',     'pcm_s16le$PCM 16-bit,pcm_s24le$PCM 24-bit'),
    ('ac_aiff',    'pcm_s16be$PCM 16-bit,pcm_s24be$PCM 24-bit'),
    -- sample rates
    ('sr_ac3',     '48000$48000 Hz,44100$44100 Hz,32000$32000 Hz'),
    ('sr_48k',     '48000$48000 Hz'),
    ('sr_opus',    '48000$48000 Hz,24000$24000 Hz,16000$16000 Hz,12000$12000 Hz,8000$8000 Hz'),
    ('sr_flv',     '44100$44100 Hz,22050$22050 Hz,11025$11025 Hz'),
    ('sr_aac',     '48000$48000 Hz,44100$44100 Hz,32000$32000 Hz,24000$24000 Hz,22050$22050 Hz,16000$16000 Hz,8000$8000 Hz'),
    ('sr_mp3',     '48000$48000 Hz,44100$44100 Hz,32000$32000 Hz,24000$24000 Hz,22050$22050 Hz,16000$16000 Hz,11025$11025 Hz,8000$8000 Hz'),
    ('sr_any',     '96000$96000 Hz,88200$88200 Hz,48000$48000 Hz,44100$44100 Hz,32000$32000 Hz,22050$22050 Hz,16000$16000 Hz'),
    ('sr_wma',     '48000$48000 Hz,44100$44100 Hz,32000$32000 Hz,22050$22050 Hz'),
    -- channels
    ('ch_stereo',  '1$Mono,2$Stereo'),
    ('ch_51',      '1$Mono,2$Stereo,6$5.1'),
    ('ch_ac3',     '2$Stereo,6$5.1'),
    -- audio bit rates
    ('abr_aac',    '64000$64 kbps,96000$96 kbps,128000$128 kbps,160000$160 kbps,192000$192 kbps,224000$224 kbps,256000$256 kbps,320000$320 kbps'),
    ('abr_aac_ac3','64000$64 kbps,96000$96 kbps,128000$128 kbps,160000$160 kbps,192000$192 kbps,224000$224 kbps,256000$256 kbps,320000$320 kbps,384000$384 kbps,448000$448 kbps'),
    ('abr_mp3',    '32000$32 kbps,64000$64 kbps,96000$96 kbps,128000$128 kbps,160000$160 kbps,192000$192 kbps,256000$256 kbps,320000$320 kbps'),
    ('abr_avi',    '64000$64 kbps,96000$96 kbps,128000$128 kbps,160000$160 kbps,192000$192 kbps,224000$224 kbps,256000$256 kbps,320000$320 kbps'),
    ('abr_3gp',    '24000$24 kbps,32000$32 kbps,48000$48 kbps,64000$64 kbps,96000$96 kbps,128000$128 kbps'),
    ('abr_dvd',    '128000$128 kbps,192000$192 kbps,224000$224 kbps,256000$256 kbps,320000$320 kbps,384000$384 kbps'),
    ('abr_ac3',    '192000$192 kbps,224000$224 kbps,256000$256 kbps,320000$320 kbps,384000$384 kbps,448000$448 kbps,512000$512 kbps,576000$576 kbps,640000$640 kbps'),
    ('abr_vorbis', '64000$64 kbps,96000$96 kbps,128000$128 kbps,160000$160 kbps,192000$192 kbps,256000$256 kbps,320000$320 kbps'),
    ('abr_opus',   '32000$32 kbps,48000$48 kbps,64000$64 kbps,96000$96 kbps,128000$128 kbps,160000$160 kbps,192000$192 kbps,256000$256 kbps'),
    ('abr_wma',    '64000$64 kbps,96000$96 kbps,128000$128 kbps,160000$160 kbps,192000$192 kbps'),
    ('abr_auto',   '0$Auto');

-- ---------------------------------------------------------------------------------------------
-- Profiles. icon names a picture pair: icon.png (lists, boxes) and icon_large.png (picker).
-- A frame rate of 0 keeps the source's rate.
-- ---------------------------------------------------------------------------------------------
CREATE TEMP TABLE draft (
    id INTEGER PRIMARY KEY, name TEXT, description TEXT, icon TEXT, ext TEXT, fmt TEXT,
    vcodec TEXT, width INTEGER, height INTEGER, fps INTEGER, vbr INTEGER,
    acodec TEXT, sr INTEGER, ch INTEGER, abr INTEGER, extra TEXT,
    vc_list TEXT, res_list TEXT, fps_list TEXT, vbr_list TEXT,
    ac_list TEXT, sr_list TEXT, ch_list TEXT, abr_list TEXT,
    out3d INTEGER DEFAULT 0, depth3d INTEGER DEFAULT 0
);

-- Video profiles:
-- (id, name, description, icon, ext, format,
--  video codec, width, height, frame rate, video bit rate,
--  audio codec, sample rate, channels, audio bit rate, extra arguments,
--  video codec list, size list, frame rate list, video bit rate list,
--  audio codec list, sample rate list, channel list, audio bit rate list)
INSERT INTO draft (id, name, description, icon, ext, fmt, vcodec, width, height, fps, vbr,
                   acodec, sr, ch, abr, extra, vc_list, res_list, fps_list, vbr_list,
                   ac_list, sr_list, ch_list, abr_list) VALUES
    -- General video
    (101, 'MP4 Video (H.264/AAC)', 'MPEG-4 video with H.264 and AAC that plays almost everywhere', 'video_mp4', 'mp4', 'mp4',
     'libx264', 1280, 720, 0, 2500000, 'libfaac', 44100, 2, 160000, '',
     'vc_mp4', 'res_general', 'fps_keep', 'vbr_general', 'ac_mp4', 'sr_ac3', 'ch_51', 'abr_aac_ac3'),
    (102, 'MKV Video (H.264/AAC)', 'Matroska video with H.264 and AAC', 'video_mkv', 'mkv', 'matroska',
     'libx264', 1280, 720, 0, 2500000, 'libfaac', 48000, 2, 160000, '',
     'vc_mkv', 'res_general', 'fps_keep', 'vbr_general', 'ac_mkv', 'sr_ac3', 'ch_51', 'abr_aac_ac3'),
    (103, 'MKV Video (H.265/AAC)', 'Matroska video with H.265/HEVC: the same quality in smaller files', 'video_mkv', 'mkv', 'matroska',
     'libx265', 1280, 720, 0, 1500000, 'libfaac', 48000, 2, 160000, '',
     'vc_mkv', 'res_general', 'fps_keep', 'vbr_general', 'ac_mkv', 'sr_ac3', 'ch_51', 'abr_aac_ac3'),
    (104, 'WebM Video (VP9/Opus)', 'Open WebM video with VP9 and Opus', 'video_webm', 'webm', 'webm',
     'libvpx-vp9', 1280, 720, 0, 2000000, 'libopus', 48000, 2, 128000, '',
     'vc_webm', 'res_general', 'fps_keep', 'vbr_general', 'ac_webm', 'sr_48k', 'ch_stereo', 'abr_opus'),
    (105, 'AVI Video (Xvid/MP3)', 'AVI video with Xvid and MP3 for older players', 'video_avi', 'avi', 'avi',
     'libxvid', 720, 480, 0, 1500000, 'libmp3lame', 44100, 2, 128000, '',
     'vc_avi', 'res_general', 'fps_keep', 'vbr_general', 'ac_avi', 'sr_ac3', 'ch_stereo', 'abr_avi'),
    (106, 'MOV Video (H.264/AAC)', 'QuickTime movie with H.264 and AAC', 'video_mov', 'mov', 'mov',
     'libx264', 1280, 720, 0, 2500000, 'libfaac', 48000, 2, 160000, '',
     'vc_mp4', 'res_general', 'fps_keep', 'vbr_general', 'ac_mp4', 'sr_ac3', 'ch_51', 'abr_aac_ac3'),
    (107, 'WMV Video (WMV 8/WMA)', 'Windows Media video', 'video_wmv', 'wmv', 'asf',
     'wmv2', 720, 480, 0, 2000000, 'wmav2', 44100, 2, 128000, '',
     'vc_wmv', 'res_general', 'fps_keep', 'vbr_general', 'ac_wma', 'sr_wma', 'ch_stereo', 'abr_wma'),
    (108, 'FLV Video (Sorenson/MP3)', 'Flash video for older web players', 'video_flv', 'flv', 'flv',
     'flv', 640, 360, 0, 800000, 'libmp3lame', 44100, 2, 128000, '',
     'vc_flv', 'res_general', 'fps_keep', 'vbr_general', 'ac_flv', 'sr_flv', 'ch_stereo', 'abr_mp3'),
    (109, 'MPEG-2 DVD Video (PAL)', 'MPEG-2 program stream for DVD authoring, 25 frames per second', 'video_dvd', 'mpg', 'dvd',
     'mpeg2video', 720, 576, 25000, 6000000, 'ac3', 48000, 2, 192000, '',
     'vc_dvd', 'res_dvd', 'fps_dvd', 'vbr_dvd', 'ac_dvd', 'sr_48k', 'ch_stereo', 'abr_dvd'),
    (110, 'MPEG-2 DVD Video (NTSC)', 'MPEG-2 program stream for DVD authoring, 29.97 frames per second', 'video_dvd', 'mpg', 'dvd',
     'mpeg2video', 720, 480, 29970, 6000000, 'ac3', 48000, 2, 192000, '',
     'vc_dvd', 'res_dvd', 'fps_dvd', 'vbr_dvd', 'ac_dvd', 'sr_48k', 'ch_stereo', 'abr_dvd'),
    (111, 'MPEG-TS Video (H.264/AAC)', 'MPEG transport stream with H.264 and AAC', 'video_ts', 'ts', 'mpegts',
     'libx264', 1280, 720, 0, 3000000, 'libfaac', 48000, 2, 192000, '',
     'vc_ts', 'res_general', 'fps_keep', 'vbr_general', 'ac_ts', 'sr_ac3', 'ch_stereo', 'abr_aac'),
    (112, '3GP Video (H.263/AAC)', '3GPP video for basic mobile phones', 'video_3gp', '3gp', '3gp',
     'h263', 176, 144, 15000, 256000, 'libfaac', 22050, 1, 32000, '',
     'vc_3gp', 'res_h263', 'fps_low', 'vbr_low', 'ac_aac', 'sr_aac', 'ch_stereo', 'abr_3gp'),
    -- HD video
    (201, 'HD MP4 1080p (H.264/AAC)', 'Full HD MP4 video with H.264 and AAC', 'hd_mp4', 'mp4', 'mp4',
     'libx264', 1920, 1080, 0, 8000000, 'libfaac', 48000, 2, 192000, '',
     'vc_mp4', 'res_hd', 'fps_keep', 'vbr_hd', 'ac_mp4', 'sr_ac3', 'ch_51', 'abr_aac_ac3'),
    (202, 'HD MP4 720p (H.264/AAC)', 'HD MP4 video with H.264 and AAC', 'hd_mp4', 'mp4', 'mp4',
     'libx264', 1280, 720, 0, 5000000, 'libfaac', 48000, 2, 192000, '',
     'vc_mp4', 'res_hd', 'fps_keep', 'vbr_hd', 'ac_mp4', 'sr_ac3', 'ch_51', 'abr_aac_ac3'),
    (203, 'HD MKV 1080p (H.265/AC3)', 'Full HD Matroska video with H.265/HEVC and AC3 surround sound', 'hd_mkv', 'mkv', 'matroska',
     'libx265', 1920, 1080, 0, 5000000, 'ac3', 48000, 6, 448000, '',
     'vc_mkv', 'res_hd', 'fps_keep', 'vbr_hd', 'ac_mkv', 'sr_ac3', 'ch_51', 'abr_aac_ac3'),
    (204, '4K MP4 (H.265/AAC)', 'Ultra HD 3840x2160 MP4 video with H.265/HEVC', 'hd_4k', 'mp4', 'mp4',
     'libx265', 3840, 2160, 0, 16000000, 'libfaac', 48000, 2, 256000, '',
     'vc_mp4', 'res_hd', 'fps_keep', 'vbr_hd', 'ac_mp4', 'sr_ac3', 'ch_51', 'abr_aac_ac3'),
    (205, 'HD MPEG-TS 1080p (H.264/AC3)', 'Full HD transport stream with H.264 and AC3', 'hd_ts', 'ts', 'mpegts',
     'libx264', 1920, 1080, 0, 10000000, 'ac3', 48000, 2, 384000, '',
     'vc_ts', 'res_hd', 'fps_keep', 'vbr_hd', 'ac_ts', 'sr_ac3', 'ch_stereo', 'abr_dvd'),
    (206, 'HD MOV 1080p (H.264/AAC)', 'Full HD QuickTime movie with H.264 and AAC', 'hd_mov', 'mov', 'mov',
     'libx264', 1920, 1080, 0, 10000000, 'libfaac', 48000, 2, 256000, '',
     'vc_mp4', 'res_hd', 'fps_keep', 'vbr_hd', 'ac_mp4', 'sr_ac3', 'ch_51', 'abr_aac_ac3'),
    (207, 'HD WMV 720p (WMV 8/WMA)', 'HD Windows Media video', 'hd_wmv', 'wmv', 'asf',
     'wmv2', 1280, 720, 0, 6000000, 'wmav2', 48000, 2, 192000, '',
     'vc_wmv', 'res_hd', 'fps_keep', 'vbr_hd', 'ac_wma', 'sr_wma', 'ch_stereo', 'abr_wma'),
    -- Web video
    (301, 'Web Video 1080p (MP4)', 'Full HD MP4 for video sharing sites', 'web_hd', 'mp4', 'mp4',
     'libx264', 1920, 1080, 0, 8000000, 'libfaac', 48000, 2, 192000, '',
     'vc_h264', 'res_web', 'fps_keep', 'vbr_hd', 'ac_aac', 'sr_aac', 'ch_stereo', 'abr_aac'),
    (302, 'Web Video 720p (MP4)', 'HD MP4 for video sharing sites', 'web_hd', 'mp4', 'mp4',
     'libx264', 1280, 720, 0, 5000000, 'libfaac', 48000, 2, 160000, '',
     'vc_h264', 'res_web', 'fps_keep', 'vbr_hd', 'ac_aac', 'sr_aac', 'ch_stereo', 'abr_aac'),
    (303, 'Web Video 480p (MP4)', 'Standard definition MP4 for slow connections', 'web_sd', 'mp4', 'mp4',
     'libx264', 848, 480, 0, 1500000, 'libfaac', 44100, 2, 128000, '',
     'vc_h264', 'res_web', 'fps_keep', 'vbr_general', 'ac_aac', 'sr_aac', 'ch_stereo', 'abr_aac'),
    (304, 'HTML5 Video (WebM VP8/Vorbis)', 'WebM video for web pages', 'web_webm', 'webm', 'webm',
     'libvpx', 1280, 720, 0, 2000000, 'libvorbis', 48000, 2, 128000, '',
     'vc_webm', 'res_web', 'fps_keep', 'vbr_general', 'ac_webm_vp8', 'sr_48k', 'ch_stereo', 'abr_vorbis'),
    (305, 'Square Video 1080x1080 (MP4)', 'Square MP4 for social feeds', 'web_square', 'mp4', 'mp4',
     'libx264', 1080, 1080, 30000, 5000000, 'libfaac', 44100, 2, 128000, '',
     'vc_h264', 'res_square', 'fps_keep', 'vbr_general', 'ac_aac', 'sr_aac', 'ch_stereo', 'abr_aac'),
    (306, 'Vertical Video 1080x1920 (MP4)', 'Upright MP4 for stories and short clips', 'web_vertical', 'mp4', 'mp4',
     'libx264', 1080, 1920, 30000, 6000000, 'libfaac', 44100, 2, 128000, '',
     'vc_h264', 'res_vertical', 'fps_keep', 'vbr_hd', 'ac_aac', 'sr_aac', 'ch_stereo', 'abr_aac'),
    (307, 'Flash Video 480p (FLV H.264)', 'FLV with H.264 and AAC for web players', 'web_flv', 'flv', 'flv',
     'libx264', 848, 480, 0, 1000000, 'libfaac', 44100, 2, 128000, '',
     'vc_flv', 'res_web', 'fps_keep', 'vbr_general', 'ac_flv', 'sr_flv', 'ch_stereo', 'abr_mp3'),
    -- Phones
    (401, 'Phone Full HD (MP4 H.264)', 'Full HD MP4 for current smartphones', 'device_phone', 'mp4', 'mp4',
     'libx264', 1920, 1080, 0, 6000000, 'libfaac', 48000, 2, 160000, '',
     'vc_h264', 'res_phone', 'fps_keep', 'vbr_hd', 'ac_aac', 'sr_aac', 'ch_stereo', 'abr_aac'),
    (402, 'Phone HD 720p (MP4 H.264)', 'HD MP4 for smartphones', 'device_phone', 'mp4', 'mp4',
     'libx264', 1280, 720, 0, 3000000, 'libfaac', 44100, 2, 128000, '',
     'vc_h264', 'res_phone', 'fps_keep', 'vbr_general', 'ac_aac', 'sr_aac', 'ch_stereo', 'abr_aac'),
    (403, 'Phone 480p (MP4 H.264)', 'Small MP4 for older smartphones', 'device_phone', 'mp4', 'mp4',
     'libx264', 848, 480, 0, 1000000, 'libfaac', 44100, 2, 128000, '',
     'vc_h264', 'res_phone', 'fps_keep', 'vbr_general', 'ac_aac', 'sr_aac', 'ch_stereo', 'abr_aac'),
    (404, 'Basic Phone (3GP H.263)', '3GPP video for basic phones', 'device_basicphone', '3gp', '3gp',
     'h263', 176, 144, 15000, 192000, 'libfaac', 22050, 1, 32000, '',
     'vc_3gp', 'res_h263', 'fps_low', 'vbr_low', 'ac_aac', 'sr_aac', 'ch_stereo', 'abr_3gp'),
    -- Tablets
    (501, 'Tablet Full HD (MP4 H.264)', 'Full HD MP4 for tablets', 'device_tablet', 'mp4', 'mp4',
     'libx264', 1920, 1080, 0, 6000000, 'libfaac', 48000, 2, 160000, '',
     'vc_h264', 'res_tablet', 'fps_keep', 'vbr_hd', 'ac_aac', 'sr_aac', 'ch_stereo', 'abr_aac'),
    (502, 'Tablet HD 720p (MP4 H.264)', 'HD MP4 for tablets', 'device_tablet', 'mp4', 'mp4',
     'libx264', 1280, 720, 0, 3000000, 'libfaac', 44100, 2, 128000, '',
     'vc_h264', 'res_tablet', 'fps_keep', 'vbr_general', 'ac_aac', 'sr_aac', 'ch_stereo', 'abr_aac'),
    (503, 'Tablet 4:3 1024x768 (MP4 H.264)', 'MP4 for tablets with a 4:3 screen', 'device_tablet', 'mp4', 'mp4',
     'libx264', 1024, 768, 0, 2500000, 'libfaac', 44100, 2, 128000, '',
     'vc_h264', 'res_tablet', 'fps_keep', 'vbr_general', 'ac_aac', 'sr_aac', 'ch_stereo', 'abr_aac'),
    -- Game consoles
    (601, 'Game Console HD (MP4 H.264)', 'Full HD MP4 for home game consoles', 'device_console', 'mp4', 'mp4',
     'libx264', 1920, 1080, 0, 8000000, 'libfaac', 48000, 2, 192000, '',
     'vc_h264', 'res_console', 'fps_keep', 'vbr_hd', 'ac_mp4', 'sr_ac3', 'ch_51', 'abr_aac_ac3'),
    (602, 'Game Console (AVI Xvid)', 'AVI with Xvid for older game consoles', 'device_console', 'avi', 'avi',
     'libxvid', 720, 480, 0, 2000000, 'libmp3lame', 48000, 2, 192000, '',
     'vc_avi', 'res_console', 'fps_keep', 'vbr_general', 'ac_avi', 'sr_ac3', 'ch_stereo', 'abr_avi'),
    (603, 'Handheld Console (MP4 480x272)', 'MP4 for handheld game consoles', 'device_handheld', 'mp4', 'psp',
     'libx264', 480, 272, 29970, 768000, 'libfaac', 48000, 2, 128000, '',
     'vc_h264', 'res_handheld', 'fps_low', 'vbr_low', 'ac_aac', 'sr_aac', 'ch_stereo', 'abr_aac'),
    -- Media players
    (701, 'Portable Player 640x480 (MP4)', 'H.264 video for portable media players', 'device_player', 'm4v', 'ipod',
     'libx264', 640, 480, 29970, 1500000, 'libfaac', 44100, 2, 128000, '',
     'vc_h264', 'res_player', 'fps_low', 'vbr_general', 'ac_aac', 'sr_aac', 'ch_stereo', 'abr_aac'),
    (702, 'Portable Player 320x240 (MP4)', 'Small H.264 video for pocket players', 'device_player', 'm4v', 'ipod',
     'libx264', 320, 240, 29970, 512000, 'libfaac', 44100, 2, 128000, '',
     'vc_h264', 'res_player', 'fps_low', 'vbr_low', 'ac_aac', 'sr_aac', 'ch_stereo', 'abr_aac');

-- 3D video: the same drafts with a 3D output type and depth.
INSERT INTO draft (id, name, description, icon, ext, fmt, vcodec, width, height, fps, vbr,
                   acodec, sr, ch, abr, extra, vc_list, res_list, fps_list, vbr_list,
                   ac_list, sr_list, ch_list, abr_list, out3d, depth3d) VALUES
    (801, '3D MP4 Side-by-Side Half Width (H.264)', 'Side-by-side 3D for 3D TVs, each view half width', 'video_3d_sbs', 'mp4', 'mp4',
     'libx264', 1920, 1080, 0, 8000000, 'libfaac', 48000, 2, 192000, '',
     'vc_mp4', 'res_hd', 'fps_keep', 'vbr_hd', 'ac_mp4', 'sr_ac3', 'ch_51', 'abr_aac_ac3', 2, 5),
    (802, '3D MP4 Side-by-Side Full (H.264)', 'Side-by-side 3D with full-size views (double width)', 'video_3d_sbs', 'mp4', 'mp4',
     'libx264', 1280, 720, 0, 8000000, 'libfaac', 48000, 2, 192000, '',
     'vc_mp4', 'res_hd', 'fps_keep', 'vbr_hd', 'ac_mp4', 'sr_ac3', 'ch_51', 'abr_aac_ac3', 1, 5),
    (803, '3D MP4 Top-and-Bottom Half Height (H.264)', 'Top-and-bottom 3D for 3D TVs, each view half height', 'video_3d_tab', 'mp4', 'mp4',
     'libx264', 1920, 1080, 0, 8000000, 'libfaac', 48000, 2, 192000, '',
     'vc_mp4', 'res_hd', 'fps_keep', 'vbr_hd', 'ac_mp4', 'sr_ac3', 'ch_51', 'abr_aac_ac3', 4, 5),
    (804, '3D MKV Top-and-Bottom Full (H.264)', 'Top-and-bottom 3D with full-size views (double height)', 'video_3d_tab', 'mkv', 'matroska',
     'libx264', 1280, 720, 0, 8000000, 'libfaac', 48000, 2, 192000, '',
     'vc_mkv', 'res_hd', 'fps_keep', 'vbr_hd', 'ac_mkv', 'sr_ac3', 'ch_51', 'abr_aac_ac3', 3, 5),
    (805, '3D MP4 Anaglyph Red/Cyan (H.264)', 'Anaglyph 3D for red/cyan glasses on any screen', 'video_3d_anaglyph', 'mp4', 'mp4',
     'libx264', 1280, 720, 0, 5000000, 'libfaac', 48000, 2, 192000, '',
     'vc_mp4', 'res_hd', 'fps_keep', 'vbr_hd', 'ac_mp4', 'sr_ac3', 'ch_51', 'abr_aac_ac3', 12, 5),
    (806, '3D MP4 Anaglyph Red/Cyan Dubois (H.264)', 'High quality anaglyph 3D for red/cyan glasses', 'video_3d_anaglyph', 'mp4', 'mp4',
     'libx264', 1280, 720, 0, 5000000, 'libfaac', 48000, 2, 192000, '',
     'vc_mp4', 'res_hd', 'fps_keep', 'vbr_hd', 'ac_mp4', 'sr_ac3', 'ch_51', 'abr_aac_ac3', 13, 5);

-- Audio profiles (no video values).
INSERT INTO draft (id, name, description, icon, ext, fmt, acodec, sr, ch, abr, extra,
                   ac_list, sr_list, ch_list, abr_list) VALUES
    (901, 'MP3 Audio', 'MPEG Layer-3 audio that plays everywhere', 'audio_mp3', 'mp3', 'mp3',
     'libmp3lame', 44100, 2, 192000, '', 'ac_mp3', 'sr_mp3', 'ch_stereo', 'abr_mp3'),
    (902, 'AAC Audio', 'Advanced Audio Coding in an ADTS stream', 'audio_aac', 'aac', 'adts',
     'libfaac', 44100, 2, 160000, '', 'ac_aac', 'sr_aac', 'ch_51', 'abr_aac'),
    (903, 'M4A Audio (AAC)', 'AAC audio in an MPEG-4 file for music players', 'audio_m4a', 'm4a', 'ipod',
     'libfaac', 44100, 2, 192000, '', 'ac_aac', 'sr_aac', 'ch_51', 'abr_aac'),
    (904, 'OGG Vorbis Audio', 'Open Vorbis audio in an Ogg file', 'audio_ogg', 'ogg', 'ogg',
     'libvorbis', 44100, 2, 160000, '', 'ac_vorbis', 'sr_any', 'ch_51', 'abr_vorbis'),
    (905, 'Opus Audio', 'Opus audio for speech and music at low bit rates', 'audio_opus', 'opus', 'opus',
     'libopus', 48000, 2, 128000, '', 'ac_opus', 'sr_opus', 'ch_stereo', 'abr_opus'),
    (906, 'AC3 5.1 Surround Audio', 'Dolby Digital style 5.1 surround sound', 'audio_ac3', 'ac3', 'ac3',
     'ac3', 48000, 6, 448000, '', 'ac_ac3', 'sr_ac3', 'ch_ac3', 'abr_ac3'),
    (907, 'WMA Audio', 'Windows Media audio', 'audio_wma', 'wma', 'asf',
     'wmav2', 44100, 2, 128000, '', 'ac_wma', 'sr_wma', 'ch_stereo', 'abr_wma'),
    (951, 'FLAC Lossless Audio', 'Free Lossless Audio Codec', 'audio_flac', 'flac', 'flac',
     'flac', 44100, 2, 0, '', 'ac_flac', 'sr_any', 'ch_51', 'abr_auto'),
    (952, 'ALAC Lossless Audio (M4A)', 'Apple Lossless audio in an MPEG-4 file', 'audio_alac', 'm4a', 'ipod',
     'alac', 44100, 2, 0, '', 'ac_alac', 'sr_any', 'ch_51', 'abr_auto'),
    (953, 'WAV Audio 16-bit', 'Uncompressed 16-bit PCM wave audio', 'audio_wav', 'wav', 'wav',
     'pcm_s16le', 44100, 2, 0, '', 'ac_wav', 'sr_any', 'ch_51', 'abr_auto'),
    (954, 'WAV Audio 24-bit', 'Uncompressed 24-bit PCM wave audio', 'audio_wav', 'wav', 'wav',
     'pcm_s24le', 48000, 2, 0, '', 'ac_wav', 'sr_any', 'ch_51', 'abr_auto'),
    (955, 'AIFF Audio', 'Uncompressed audio interchange file', 'audio_aiff', 'aiff', 'aiff',
     'pcm_s16be', 44100, 2, 0, '', 'ac_aiff', 'sr_any', 'ch_51', 'abr_auto');

INSERT INTO profile_item (id, name, description, icon, icon_large, format_ext, format_name,
                          audio_format, video_codec_name, width, height, keep_ori_frame_rate,
                          frame_rate, video_bitrate, audio_codec_name, sample_rate, channel,
                          audio_bitrate, extra_param, video_codecs, resolutions, frame_rates,
                          video_bitrates, audio_codecs, sample_rates, channels, audio_bitrates,
                          "3d_output", "3d_depth")
SELECT d.id, d.name, d.description, d.icon || '.png', d.icon || '_large.png', '.' || d.ext, d.fmt,
       CASE WHEN d.vcodec IS NULL THEN 1 ELSE 0 END,
       coalesce(d.vcodec, ''), coalesce(d.width, 0), coalesce(d.height, 0),
       CASE WHEN d.vcodec IS NOT NULL AND d.fps = 0 THEN 1 ELSE 0 END,
       coalesce(d.fps, 0), coalesce(d.vbr, 0),
       d.acodec, d.sr, d.ch, d.abr, d.extra,
       coalesce((SELECT v FROM choice WHERE k = d.vc_list), ''),
       coalesce((SELECT v FROM choice WHERE k = d.res_list), ''),
       coalesce((SELECT v FROM choice WHERE k = d.fps_list), ''),
       coalesce((SELECT v FROM choice WHERE k = d.vbr_list), ''),
       (SELECT v FROM choice WHERE k = d.ac_list),
       (SELECT v FROM choice WHERE k = d.sr_list),
       (SELECT v FROM choice WHERE k = d.ch_list),
       (SELECT v FROM choice WHERE k = d.abr_list),
       d.out3d, d.depth3d
FROM draft d ORDER BY d.id;

-- ---------------------------------------------------------------------------------------------
-- Group memberships (sequence orders members and child groups together within a group).
-- ---------------------------------------------------------------------------------------------
INSERT INTO profile_group_item (group_id, item_id, sequence)
SELECT 10, id, id - 101 FROM draft WHERE id BETWEEN 101 AND 199;
INSERT INTO profile_group_item (group_id, item_id, sequence)
SELECT 11, id, id - 201 FROM draft WHERE id BETWEEN 201 AND 299;
INSERT INTO profile_group_item (group_id, item_id, sequence)
SELECT 12, id, id - 301 FROM draft WHERE id BETWEEN 301 AND 399;
INSERT INTO profile_group_item (group_id, item_id, sequence)
SELECT 14, id, id - 401 FROM draft WHERE id BETWEEN 401 AND 499;
INSERT INTO profile_group_item (group_id, item_id, sequence)
SELECT 15, id, id - 501 FROM draft WHERE id BETWEEN 501 AND 599;
INSERT INTO profile_group_item (group_id, item_id, sequence)
SELECT 16, id, id - 601 FROM draft WHERE id BETWEEN 601 AND 699;
INSERT INTO profile_group_item (group_id, item_id, sequence)
SELECT 17, id, id - 701 FROM draft WHERE id BETWEEN 701 AND 799;
INSERT INTO profile_group_item (group_id, item_id, sequence)
SELECT 18, id, id - 801 FROM draft WHERE id BETWEEN 801 AND 899;
-- General Audio: the lossy formats at 0-6, the "Lossless Audio" child group at 7.
INSERT INTO profile_group_item (group_id, item_id, sequence)
SELECT 19, id, id - 901 FROM draft WHERE id BETWEEN 901 AND 949;
INSERT INTO profile_group_item (group_id, item_id, sequence)
SELECT 20, id, id - 951 FROM draft WHERE id BETWEEN 951 AND 999;

-- ---------------------------------------------------------------------------------------------
-- Input formats (input set 1): what the converter's FFmpeg reads, CUE sheets among them.
-- ---------------------------------------------------------------------------------------------
INSERT INTO input_set (id, support_allfiles) VALUES (1, 1);

INSERT INTO input_filter (id, name, extern_fmt, audio_fmt) VALUES
    (1,  'MP4 Video',            '*.mp4;*.m4v',                               0),
    (2,  'Matroska Video',       '*.mkv',                                     0),
    (3,  'WebM Video',           '*.webm',                                    0),
    (4,  'AVI Video',            '*.avi;*.divx',                              0),
    (5,  'QuickTime Video',      '*.mov;*.qt',                                0),
    (6,  'Windows Media Video',  '*.wmv;*.asf',                               0),
    (7,  'Flash Video',          '*.flv;*.f4v',                               0),
    (8,  'MPEG Video',           '*.mpg;*.mpeg;*.mpe;*.m1v;*.m2v;*.vob;*.dat', 0),
    (9,  'MPEG Transport Stream','*.ts;*.mts;*.m2ts;*.tp;*.trp',              0),
    (10, '3GPP Video',           '*.3gp;*.3g2',                               0),
    (11, 'Ogg Video',            '*.ogv',                                     0),
    (12, 'DV Video',             '*.dv',                                      0),
    (13, 'RealMedia Video',      '*.rm;*.rmvb',                               0),
    (14, 'MXF Video',            '*.mxf',                                     0),
    (15, 'Raw Video Streams',    '*.h264;*.264;*.h265;*.265;*.hevc;*.y4m',    0),
    (40, 'MP3 Audio',            '*.mp3',                                     1),
    (41, 'AAC and M4A Audio',    '*.aac;*.m4a;*.m4b',                         1),
    (42, 'WAV Audio',            '*.wav',                                     1),
    (43, 'FLAC Audio',           '*.flac',                                    1),
    (44, 'Ogg Audio',            '*.ogg;*.oga',                               1),
    (45, 'Opus Audio',           '*.opus',                                    1),
    (46, 'Windows Media Audio',  '*.wma',                                     1),
    (47, 'AC3 Audio',            '*.ac3;*.eac3',                              1),
    (48, 'AIFF Audio',           '*.aif;*.aiff',                              1),
    (49, 'Monkey''s Audio',      '*.ape',                                     1),
    (50, 'Matroska Audio',       '*.mka',                                     1),
    (51, 'AMR Audio',            '*.amr',                                     1),
    (52, 'MPEG Audio',           '*.mp2;*.mpa',                               1),
    (53, 'CUE Sheet',            '*.cue',                                     1);

INSERT INTO input_set_filter (set_id, filter_id) SELECT 1, id FROM input_filter;
