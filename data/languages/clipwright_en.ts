<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>AutoShutDownDlg</name>
    <message>
        <source>Auto Shut Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System will be shut down in 20 second(s).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counting:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shut Down Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System will be shut down in %1 second(s).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClipwrightMultiDlg</name>
    <message>
        <source>Total progress:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elapsed time: 00:00:00 / Remaining time: 00:00:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After done:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No action </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shut down computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open output folder </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elapsed time: %1:%2:%3 / Remaining time: %4:%5:%6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to stop conversion?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converting files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Clipwright_Main</name>
    <message>
        <source>Loading language...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright (C) %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Framework initializing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading skin...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preparing main window...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConvertViewItemDelegate</name>
    <message>
        <source>Waiting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CreatFontConfDlg</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting up the cache... 
It will last about 1 minute, thank you for your patience.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set up cache successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to set up cache.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Framework_LanguageName_String</name>
    <message>
        <source>Afar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abkhaz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avestan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Afrikaans</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Akan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amharic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aragonese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Assamese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avaric</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aymara</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Azerbaijani</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bashkir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Belarusian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bulgarian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bihari</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bislama</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bambara</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bengali</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tibetan Standard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Breton</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bosnian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Catalan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chechen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chamorro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corsican</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cree</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Czech</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Old Church Slavonic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chuvash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welsh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Danish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>German</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Divehi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dzongkha</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ewe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Greek</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Esperanto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estonian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basque</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Persian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fula</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fijian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Faroese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>French</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Western Frisian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Irish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scottish Gaelic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Galician</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guarani</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gujarati</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manx</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hausa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hindi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hiri Motu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Croatian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Haitian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Armenian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Herero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interlingua</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indonesian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interlingue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Igbo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nuosu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inupiaq</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ido</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icelandic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inuktitut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Javanese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Georgian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kongo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kikuyu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kwanyama</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kazakh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kalaallisut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Khmer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kannada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Korean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kanuri</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kashmiri</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kurdish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Komi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cornish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kirghiz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Luxembourgish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Luganda</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limburgish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lingala</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lao</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lithuanian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Luba-Katanga</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latvian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Malagasy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marshallese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maori</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Macedonian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Malayalam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mongolian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marathi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Malay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maltese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Burmese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nauru</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norwegian Bokmal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>North Ndebele</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nepali</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ndonga</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norwegian Nynorsk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norwegian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>South Ndebele</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Navajo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chichewa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Occitan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ojibwe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Oromo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Oriya</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ossetian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Panjabi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pali</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pashto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quechua</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Romansh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kirundi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Romanian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Russian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kinyarwanda</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sanskrit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sardinian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sindhi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Northern Sami</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sango</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sinhala</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slovak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slovene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Samoan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shona</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Somali</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Albanian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serbian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swati</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Southern Sotho</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sundanese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swahili</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tamil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Telugu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tajik</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thai</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tigrinya</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turkmen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tagalog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tswana</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tonga</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tsonga</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tatar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Twi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tahitian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uighur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Urdu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uzbek</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Venda</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volapuk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Walloon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wolof</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Xhosa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yiddish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yoruba</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zhuang</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zulu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Specified</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Framework_String</name>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have to update this program for the regular usage.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GettingStartedFrm</name>
    <message>
        <source>Getting Started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. Click</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to import video and audio files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Disc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to load disc.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>or</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to import files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. Click</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Effect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>,</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trim</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to edit video file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to edit audio file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. Select output format from the &quot;Profile&quot; list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3. Select output format from the &quot;Profile&quot; list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3. Click</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to convert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4. Click</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ItemWidgetAudioTrackCell</name>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Audio</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ItemWidgetCheckBoxCell</name>
    <message>
        <source>Forced Subtitles</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ItemWidgetIOInfoCell</name>
    <message>
        <source>Rename</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ItemWidgetOperateCell</name>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ItemWidgetSubtitleCell</name>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Subtitle</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Clipwright</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load disc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Disc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add file(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clip current item into one or more segments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit 3D settings for current item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit 3D, crop, effect, watermark, audio settings for current item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit audio setting for current item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit effect settings for current item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Effect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit trim settings for current item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trim</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit crop settings for current item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable/Disable NVIDIA GPU acceleration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable/Disable AMD APP acceleration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit advanced profile settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply current profile setting to all other item(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply to All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select output folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open output folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge checked files into one file </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge into one file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert checked item(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add File(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add File(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move &amp;Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move &amp;Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move &amp;Bottom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R&amp;emove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Clear All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;heck All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>U&amp;ncheck All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;ffect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;lip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cr&amp;op</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Watermark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add &amp;Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load &amp;BD Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load BD Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load DVD F&amp;older</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load &amp;IFO Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3&amp;D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Trim</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More Deals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load BD &amp;Disc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load DVD Di&amp;sc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not available, please select another one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please check file(s) to convert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please add file(s).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conversion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File path surpass the limitation of system.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The merged file contains 3D item, which can only be converted separately not with merged way. Are you sure to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The size of output file may larger than 4GB and the target disc which you have chosen is FAT32, please choose the other disc.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 may have no enough space, are you sure to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not writable, Please select another one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be used: its name holds a line break. Please select another one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Software needs to establish font cache when you select the text subtitle for the first time, otherwise it can&apos;t select this type of subtitle, continue or not?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindowBase</name>
    <message>
        <source>Are you sure to quit?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcAddDVDProcessingDlg</name>
    <message>
        <source>Load DVD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcAddFileProcessingDlg</name>
    <message>
        <source>Add File(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanning. Please wait a moment.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result:%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processing:%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcAddFileResultDlg</name>
    <message>
        <source>Add File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to add the following file(s):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reason</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcClipwrightManger</name>
    <message>
        <source>Frame</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcConvertFileOverwriteDlg</name>
    <message>
        <source>Confirm File Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply to followings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcDVDChapterItemContainer</name>
    <message>
        <source>Chapters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcDVDOnlyTitleConvertDlg</name>
    <message>
        <source>Conversion Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When all the Chapters under Title(s) are checked:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only convert Title(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only convert Chapters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not show this message again</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcDVDParserModeDlg</name>
    <message>
        <source>Select DVD Loading Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select DVD loading mode:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DVD Navigator Mode (Recommended)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DVD Parser Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deep Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fast Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If it fails to load or decode the DVD, please try the other mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not show this message again</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcEditorForm</name>
    <message>
        <source>Letterbox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pan &amp; Scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crop area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Supported Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JPEG Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BMP Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GIF Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TIF Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TGA Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Picture</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcFailedFilesList</name>
    <message>
        <source>The list could not be saved to %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcFileCannotConvertDlg</name>
    <message>
        <source>Conversion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not perform conversion for the following file(s):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reason</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcFileInputFilter</name>
    <message>
        <source>All Supported Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supported Audio Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supported Video Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcLoadBDThread</name>
    <message>
        <source>Can not read Blu-ray Drive correctly, load Blu-ray Failed.
Please check your Blu-ray Drive and make sure your computer can identify it, then load again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fail to load Blu-ray.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User canceled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to load Blu-ray playlist. It may be a new Blu-ray version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to load the Blu-ray file. It may be a new Blu-ray version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to load Blu-ray.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No valid playlist found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analyzing playlist %1    ( Finished: %2 / Total: %3 )</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading playlist %1    ( Finished: %2 / Total: %3 )</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No valid file found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading file %1    ( Finished: %2 / Total: %3 )</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcLoadFilesThread</name>
    <message>
        <source>Unsupported file formats.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DRM protected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File doesn&apos;t exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to load file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No video and audio found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No audio found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video width or height is less than 16.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No cue item added.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The CUE sheet cannot be parsed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcMediaInputItem</name>
    <message>
        <source>The file path contains a line break, so it can&apos;t be converted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file path is too long, so it can&apos;t be converted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chapter_%1_%2_3D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chapter_%1_%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title_%1_3D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title_%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playlist_%1_3D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playlist_%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m2ts_%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1.ssif</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; doesn&apos;t have a video stream or audio stream, so it cann&apos;t be converted with PSP/PS3 mp4 profiles.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For &quot;%1&quot;, its current audio stream codec is wmapro_dmo and its channel is 5.1 Channels, you cannot specify 1 Channel with the profile output audio.Please click &quot;Settings&quot; button and make sure the &quot;Channels&quot; option is not 1 Channel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; doesn&apos;t have video stream, DV Profile needs video stream exsiting, so it can&apos;t be converted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; doesn&apos;t have a audio stream, so it cann&apos;t be converted with a audio output profile.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; doesn&apos;t have a video stream or audio stream, so it can&apos;t be converted with PSP/PS3 mp4 profiles.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For &quot;%1&quot;, its current audio stream codec is wmapro_dmo and its channel is 5.1 Channels, you cannot specify 1 Channel with the profile output audio. Please click Settings and make sure the Channel is not 1 Channel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; doesn&apos;t have a audio stream, so it can&apos;t be converted with a audio output profile.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your current audio output is 5.1 channels or higher, conversion can&apos;t be performed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcMediaItem</name>
    <message>
        <source>Output profile is empty.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcMediaOutputItem</name>
    <message>
        <source>The output name is empty or not a file name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File path surpass the limitation of system.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are items without profile specified. Please specify profile(s) for them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File &quot;%1&quot; exists, Would you like to replace it?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcMediaOutputItemContainer</name>
    <message>
        <source>Outputs</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcMergedItem</name>
    <message>
        <source>Output profile is empty.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcProfileGroup</name>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcProfileModel</name>
    <message>
        <source>Profile</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcProfileSettingDlg</name>
    <message>
        <source>Profile Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save current profile settings as user defined.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete user defined profile.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encoder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aspect Ratio:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Bitrate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Bitrate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3D Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable 3D Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anaglyph</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Split Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Side by Side(Half-Width)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Side by Side(Full)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top and Bottom(Half-Height)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top and Bottom(Full)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Depth:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch Left Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3D Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Learn more about 3D format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, monochrome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, half color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, full color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, high quality Dubois</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Green/magenta anaglyph, monochrome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Green/magenta anaglyph, half color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Green/magenta anaglyph, full color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amber/blue anaglyph, monochrome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amber/blue anaglyph, half color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amber/blue anaglyph, full color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep Original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 Channel Mono</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 Channels Stereo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5.1 Channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Channels you selected does not support the Audio Encoder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Bitrate is larger than %1 kbps.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Bitrate is smaller than %1 kbps.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Bitrate must be multiples of 16.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please input valid resolution. Both width and height must be multiples of 2, and range from 64*64 to 4096*2160.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please input valid output aspect ratio. Valid input like &quot;16:9&quot;, &quot;1.77:1&quot; or &quot;1.77&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have changed some settings. Do you want to save?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please input the new profile&apos;s name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name you specified already exists, please input another one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete user defined profile &quot;%1&quot;, are you sure?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4:3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16:9</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcProfileView</name>
    <message>
        <source>Input the profile&apos;s name you want to search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear search box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;span style=&quot; color:%1;&quot;&gt;Search Profile...&lt;/span&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Learn more about 3D format</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcTrimItem</name>
    <message>
        <source>Output profile is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1-Segment %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcVideoEditDialog</name>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have changed some settings, do you want to save?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcVideoEditDlg</name>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have changed some settings. Do you want to save the changes before exiting?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcVideoEditor</name>
    <message>
        <source>Show original picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show rendered picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>00:00:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play section</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set start point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set end point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Effect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deinterlacing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saturation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hue:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply to all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trim</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hh:mm:ss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Length:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep Aspect Ratio:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom Mode:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable watermark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select watermark text font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select watermark text color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select watermark picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transparency:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1%</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcVideoEditorEx</name>
    <message>
        <source>3D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Effect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>00:00:00/00:00:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable 3D Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anaglyph</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Split Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Side by Side(Half-Width)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Side by Side(Full)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top and Bottom(Half-Height)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top and Bottom(Full)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Depth:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch Left Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crop Area Size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep Aspect Ratio:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position of Crop Area:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left Margin:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Margin:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom Mode:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saturation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hue:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deinterlacing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable watermark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select watermark text font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select watermark text color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select watermark picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watermark Area:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transparency:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aspect Ratio:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left/Right Eye Size: 1920*1080</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply to All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to apply the settings to all items?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, monochrome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, half color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, full color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, high quality Dubois</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Green/magenta anaglyph, monochrome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Green/magenta anaglyph, half color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Green/magenta anaglyph, full color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amber/blue anaglyph, monochrome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amber/blue anaglyph, half color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amber/blue anaglyph, full color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The path of this picture is too long to be used as a watermark. Please move the picture to a shorter path.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left/Right Eye Size:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcVideoForm</name>
    <message>
        <source>Select Video File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Video Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disc is invalid, please choose another one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select DVD Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected DVD folder is invalid, please choose another one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select DVD IFO File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DVD Info files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected Blu-ray folder is invalid. Please choose another one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Blu-ray Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select two or more files and click &quot;Merge&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No File.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcVideoItemPropertyDlg</name>
    <message>
        <source>Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Stream#1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encoder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aspect Ratio:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Bitrate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Stream#1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Bitrate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcVideoModel</name>
    <message>
        <source>Clip-%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge(%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to set profile for the following file(s):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Succeeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To load another DVD, the loaded one will be removed. Are you sure to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DVD structures cannot be read by this program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files cannot be added by this program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load DVD Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To load another Blu-ray item, the loaded one will be removed. Are you sure to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blu-ray structures cannot be read by this program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Blu-ray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading Blu-ray...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analyzing Blu-ray...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcVideoPlayer</name>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open snapshot folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mute </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1%</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WvTrimSeekingBar</name>
    <message>
        <source>Drag to set the start point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag to set the end point</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmUrlLable</name>
    <message>
        <source>More Deals</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kxAboutDlg</name>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HomePage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright (C) %1 %2. All rights reserved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HomePage:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Support:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kxMainWindowBase</name>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Home Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Product Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A new version is available.Please update ......</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This software is not working. It will exit.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kxSplashScreen</name>
    <message>
        <source>Load...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kxWinTitleBar</name>
    <message>
        <source>Minimize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mi&amp;nimize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ma&amp;ximize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tcMissingFilesdlg</name>
    <message>
        <source>MissingFiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to add the following file(s):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reason</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vrellMessageBox</name>
    <message>
        <source>Failed to load Blu-ray, please try the following solutions:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. Blu-ray Drive can not be read correctly, please make sure the Blu-ray Drive connection and your computer can identify it correctly.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. Blu-ray disc may be damaged, please check out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3. Blu-ray movie maybe the new Blu-ray version, please contact our support team for help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contact Us</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ATISupportNotifyDlg</name>
    <message>
        <source>In order to use the AMD APP technology, you have to install AMD Graphics Driver first. More info, please visit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not show this message again</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OptionDialog</name>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conversion Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Action:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CPU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CPU Affinity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CPU 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum Simultaneous Running Processes:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for Updates Automatically:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GroupBox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snapshot Folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snapshot Format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JPEG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BMP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable NVIDIA GPU Acceleration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable AMD APP Acceleration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CUDA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Learn more...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ATI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DVD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DVD Loading Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DVD Navigator Mode (Recommended)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DVD Parser Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deep Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fast Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show mode selection when loading DVD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conversion Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When all the Chapters under Title(s) are checked:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only convert Title(s) </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only convert Chapters </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show conversion settings selection before conversion </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shut Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CPU %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every Week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have changed some settings. Do you want to save the changes before exiting?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not writable, please select another one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Snapshot Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not writable, Please select another one.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcLoadDVDThread</name>
    <message>
        <source>Succeed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fail to load DVD.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analyzing DVD ...

Analyzing DVD menu entry...   ( Current: %1 / Total: %2 )</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading DVD...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to load DVD.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No valid title found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can not read DVD Drive correctly, load DVD Failed.
Please check your DVD Drive and make sure your computer can identify it, then load again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading %1    ( Finished: %2 / Total: %3 )

Loading title %4    ( Finished: %5 / Total: %6 )</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcTrimEditDialog</name>
    <message>
        <source>Clip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play section</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set start point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set end point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New clip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Split</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 Segment(s) / Total Duration 00:00:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge into one file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Segment(s) / Total Duration %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have changed some settings, do you want to save?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcTrimPieceListView</name>
    <message>
        <source>Segment %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TcTrimPieceWidget</name>
    <message>
        <source>Thumbnail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
