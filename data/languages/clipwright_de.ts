<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AutoShutDownDlg</name>
    <message>
        <source>Auto Shut Down</source>
        <translation>Automatisch herunterfahren</translation>
    </message>
    <message>
        <source>System will be shut down in 20 second(s).</source>
        <translation>Das System wird in 20 Sekunde(n) heruntergefahren.</translation>
    </message>
    <message>
        <source>Counting:</source>
        <translation>Countdown:</translation>
    </message>
    <message>
        <source>Shut Down Now</source>
        <translation>Jetzt herunterfahren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>System will be shut down in %1 second(s).</source>
        <translation>Das System wird in %1 Sekunde(n) heruntergefahren.</translation>
    </message>
</context>
<context>
    <name>ClipwrightMultiDlg</name>
    <message>
        <source>Total progress:</source>
        <translation>Gesamtfortschritt:</translation>
    </message>
    <message>
        <source>Elapsed time: 00:00:00 / Remaining time: 00:00:00</source>
        <translation>Verstrichene Zeit: 00:00:00 / Verbleibende Zeit: 00:00:00</translation>
    </message>
    <message>
        <source>After done:</source>
        <translation>Nach Abschluss:</translation>
    </message>
    <message>
        <source>No action </source>
        <translation>Keine Aktion </translation>
    </message>
    <message>
        <source>Shut down computer</source>
        <translation>Computer herunterfahren</translation>
    </message>
    <message>
        <source>Open output folder </source>
        <translation>Ausgabeordner öffnen </translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Abgeschlossen</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Elapsed time: %1:%2:%3 / Remaining time: %4:%5:%6</source>
        <translation>Verstrichene Zeit: %1:%2:%3 / Verbleibende Zeit: %4:%5:%6</translation>
    </message>
    <message>
        <source>Are you sure to stop conversion?</source>
        <translation>Möchten Sie die Konvertierung wirklich beenden?</translation>
    </message>
    <message>
        <source>Converting files</source>
        <translation>Dateien werden konvertiert</translation>
    </message>
</context>
<context>
    <name>Clipwright_Main</name>
    <message>
        <source>Loading language...</source>
        <translation>Sprache wird geladen...</translation>
    </message>
    <message>
        <source>Copyright (C) %1 %2</source>
        <translation>Copyright (C) %1 %2</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Framework initializing...</source>
        <translation>Programm wird initialisiert...</translation>
    </message>
    <message>
        <source>Loading skin...</source>
        <translation>Oberfläche wird geladen...</translation>
    </message>
    <message>
        <source>Preparing main window...</source>
        <translation>Hauptfenster wird vorbereitet...</translation>
    </message>
</context>
<context>
    <name>ConvertViewItemDelegate</name>
    <message>
        <source>Waiting</source>
        <translation>Wartend</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Läuft</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Abgeschlossen</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>CreatFontConfDlg</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Setting up the cache... 
It will last about 1 minute, thank you for your patience.</source>
        <translation>Der Cache wird eingerichtet... 
Das dauert etwa 1 Minute, vielen Dank für Ihre Geduld.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Wird angehalten...</translation>
    </message>
    <message>
        <source>Set up cache successfully.</source>
        <translation>Der Cache wurde eingerichtet.</translation>
    </message>
    <message>
        <source>Failed to set up cache.</source>
        <translation>Der Cache konnte nicht eingerichtet werden.</translation>
    </message>
</context>
<context>
    <name>Framework_LanguageName_String</name>
    <message>
        <source>Afar</source>
        <translation>Afar</translation>
    </message>
    <message>
        <source>Abkhaz</source>
        <translation>Abchasisch</translation>
    </message>
    <message>
        <source>Avestan</source>
        <translation>Avestisch</translation>
    </message>
    <message>
        <source>Afrikaans</source>
        <translation>Afrikaans</translation>
    </message>
    <message>
        <source>Akan</source>
        <translation>Akan</translation>
    </message>
    <message>
        <source>Amharic</source>
        <translation>Amharisch</translation>
    </message>
    <message>
        <source>Aragonese</source>
        <translation>Aragonesisch</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>Arabisch</translation>
    </message>
    <message>
        <source>Assamese</source>
        <translation>Assamesisch</translation>
    </message>
    <message>
        <source>Avaric</source>
        <translation>Awarisch</translation>
    </message>
    <message>
        <source>Aymara</source>
        <translation>Aymara</translation>
    </message>
    <message>
        <source>Azerbaijani</source>
        <translation>Aserbaidschanisch</translation>
    </message>
    <message>
        <source>Bashkir</source>
        <translation>Baschkirisch</translation>
    </message>
    <message>
        <source>Belarusian</source>
        <translation>Belarussisch</translation>
    </message>
    <message>
        <source>Bulgarian</source>
        <translation>Bulgarisch</translation>
    </message>
    <message>
        <source>Bihari</source>
        <translation>Bihari</translation>
    </message>
    <message>
        <source>Bislama</source>
        <translation>Bislama</translation>
    </message>
    <message>
        <source>Bambara</source>
        <translation>Bambara</translation>
    </message>
    <message>
        <source>Bengali</source>
        <translation>Bengalisch</translation>
    </message>
    <message>
        <source>Tibetan Standard</source>
        <translation>Tibetisch</translation>
    </message>
    <message>
        <source>Breton</source>
        <translation>Bretonisch</translation>
    </message>
    <message>
        <source>Bosnian</source>
        <translation>Bosnisch</translation>
    </message>
    <message>
        <source>Catalan</source>
        <translation>Katalanisch</translation>
    </message>
    <message>
        <source>Chechen</source>
        <translation>Tschetschenisch</translation>
    </message>
    <message>
        <source>Chamorro</source>
        <translation>Chamorro</translation>
    </message>
    <message>
        <source>Corsican</source>
        <translation>Korsisch</translation>
    </message>
    <message>
        <source>Cree</source>
        <translation>Cree</translation>
    </message>
    <message>
        <source>Czech</source>
        <translation>Tschechisch</translation>
    </message>
    <message>
        <source>Old Church Slavonic</source>
        <translation>Altkirchenslawisch</translation>
    </message>
    <message>
        <source>Chuvash</source>
        <translation>Tschuwaschisch</translation>
    </message>
    <message>
        <source>Welsh</source>
        <translation>Walisisch</translation>
    </message>
    <message>
        <source>Danish</source>
        <translation>Dänisch</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Divehi</source>
        <translation>Dhivehi</translation>
    </message>
    <message>
        <source>Dzongkha</source>
        <translation>Dzongkha</translation>
    </message>
    <message>
        <source>Ewe</source>
        <translation>Ewe</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Griechisch</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>Esperanto</source>
        <translation>Esperanto</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Spanisch</translation>
    </message>
    <message>
        <source>Estonian</source>
        <translation>Estnisch</translation>
    </message>
    <message>
        <source>Basque</source>
        <translation>Baskisch</translation>
    </message>
    <message>
        <source>Persian</source>
        <translation>Persisch</translation>
    </message>
    <message>
        <source>Fula</source>
        <translation>Fulfulde</translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation>Finnisch</translation>
    </message>
    <message>
        <source>Fijian</source>
        <translation>Fidschianisch</translation>
    </message>
    <message>
        <source>Faroese</source>
        <translation>Färöisch</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Französisch</translation>
    </message>
    <message>
        <source>Western Frisian</source>
        <translation>Westfriesisch</translation>
    </message>
    <message>
        <source>Irish</source>
        <translation>Irisch</translation>
    </message>
    <message>
        <source>Scottish Gaelic</source>
        <translation>Schottisch-Gälisch</translation>
    </message>
    <message>
        <source>Galician</source>
        <translation>Galicisch</translation>
    </message>
    <message>
        <source>Guarani</source>
        <translation>Guaraní</translation>
    </message>
    <message>
        <source>Gujarati</source>
        <translation>Gujarati</translation>
    </message>
    <message>
        <source>Manx</source>
        <translation>Manx</translation>
    </message>
    <message>
        <source>Hausa</source>
        <translation>Hausa</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation>Hebräisch</translation>
    </message>
    <message>
        <source>Hindi</source>
        <translation>Hindi</translation>
    </message>
    <message>
        <source>Hiri Motu</source>
        <translation>Hiri Motu</translation>
    </message>
    <message>
        <source>Croatian</source>
        <translation>Kroatisch</translation>
    </message>
    <message>
        <source>Haitian</source>
        <translation>Haitianisch</translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation>Ungarisch</translation>
    </message>
    <message>
        <source>Armenian</source>
        <translation>Armenisch</translation>
    </message>
    <message>
        <source>Herero</source>
        <translation>Herero</translation>
    </message>
    <message>
        <source>Interlingua</source>
        <translation>Interlingua</translation>
    </message>
    <message>
        <source>Indonesian</source>
        <translation>Indonesisch</translation>
    </message>
    <message>
        <source>Interlingue</source>
        <translation>Interlingue</translation>
    </message>
    <message>
        <source>Igbo</source>
        <translation>Igbo</translation>
    </message>
    <message>
        <source>Nuosu</source>
        <translation>Yi (Nuosu)</translation>
    </message>
    <message>
        <source>Inupiaq</source>
        <translation>Inupiaq</translation>
    </message>
    <message>
        <source>Ido</source>
        <translation>Ido</translation>
    </message>
    <message>
        <source>Icelandic</source>
        <translation>Isländisch</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italienisch</translation>
    </message>
    <message>
        <source>Inuktitut</source>
        <translation>Inuktitut</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanisch</translation>
    </message>
    <message>
        <source>Javanese</source>
        <translation>Javanisch</translation>
    </message>
    <message>
        <source>Georgian</source>
        <translation>Georgisch</translation>
    </message>
    <message>
        <source>Kongo</source>
        <translation>Kongo</translation>
    </message>
    <message>
        <source>Kikuyu</source>
        <translation>Kikuyu</translation>
    </message>
    <message>
        <source>Kwanyama</source>
        <translation>Kwanyama</translation>
    </message>
    <message>
        <source>Kazakh</source>
        <translation>Kasachisch</translation>
    </message>
    <message>
        <source>Kalaallisut</source>
        <translation>Grönländisch</translation>
    </message>
    <message>
        <source>Khmer</source>
        <translation>Khmer</translation>
    </message>
    <message>
        <source>Kannada</source>
        <translation>Kannada</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Koreanisch</translation>
    </message>
    <message>
        <source>Kanuri</source>
        <translation>Kanuri</translation>
    </message>
    <message>
        <source>Kashmiri</source>
        <translation>Kaschmiri</translation>
    </message>
    <message>
        <source>Kurdish</source>
        <translation>Kurdisch</translation>
    </message>
    <message>
        <source>Komi</source>
        <translation>Komi</translation>
    </message>
    <message>
        <source>Cornish</source>
        <translation>Kornisch</translation>
    </message>
    <message>
        <source>Kirghiz</source>
        <translation>Kirgisisch</translation>
    </message>
    <message>
        <source>Latin</source>
        <translation>Latein</translation>
    </message>
    <message>
        <source>Luxembourgish</source>
        <translation>Luxemburgisch</translation>
    </message>
    <message>
        <source>Luganda</source>
        <translation>Luganda</translation>
    </message>
    <message>
        <source>Limburgish</source>
        <translation>Limburgisch</translation>
    </message>
    <message>
        <source>Lingala</source>
        <translation>Lingala</translation>
    </message>
    <message>
        <source>Lao</source>
        <translation>Laotisch</translation>
    </message>
    <message>
        <source>Lithuanian</source>
        <translation>Litauisch</translation>
    </message>
    <message>
        <source>Luba-Katanga</source>
        <translation>Luba-Katanga</translation>
    </message>
    <message>
        <source>Latvian</source>
        <translation>Lettisch</translation>
    </message>
    <message>
        <source>Malagasy</source>
        <translation>Malagasy</translation>
    </message>
    <message>
        <source>Marshallese</source>
        <translation>Marshallesisch</translation>
    </message>
    <message>
        <source>Maori</source>
        <translation>Maori</translation>
    </message>
    <message>
        <source>Macedonian</source>
        <translation>Mazedonisch</translation>
    </message>
    <message>
        <source>Malayalam</source>
        <translation>Malayalam</translation>
    </message>
    <message>
        <source>Mongolian</source>
        <translation>Mongolisch</translation>
    </message>
    <message>
        <source>Marathi</source>
        <translation>Marathi</translation>
    </message>
    <message>
        <source>Malay</source>
        <translation>Malaiisch</translation>
    </message>
    <message>
        <source>Maltese</source>
        <translation>Maltesisch</translation>
    </message>
    <message>
        <source>Burmese</source>
        <translation>Birmanisch</translation>
    </message>
    <message>
        <source>Nauru</source>
        <translation>Nauruisch</translation>
    </message>
    <message>
        <source>Norwegian Bokmal</source>
        <translation>Norwegisch (Bokmål)</translation>
    </message>
    <message>
        <source>North Ndebele</source>
        <translation>Nord-Ndebele</translation>
    </message>
    <message>
        <source>Nepali</source>
        <translation>Nepalesisch</translation>
    </message>
    <message>
        <source>Ndonga</source>
        <translation>Ndonga</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>Niederländisch</translation>
    </message>
    <message>
        <source>Norwegian Nynorsk</source>
        <translation>Norwegisch (Nynorsk)</translation>
    </message>
    <message>
        <source>Norwegian</source>
        <translation>Norwegisch</translation>
    </message>
    <message>
        <source>South Ndebele</source>
        <translation>Süd-Ndebele</translation>
    </message>
    <message>
        <source>Navajo</source>
        <translation>Navajo</translation>
    </message>
    <message>
        <source>Chichewa</source>
        <translation>Chichewa</translation>
    </message>
    <message>
        <source>Occitan</source>
        <translation>Okzitanisch</translation>
    </message>
    <message>
        <source>Ojibwe</source>
        <translation>Ojibwe</translation>
    </message>
    <message>
        <source>Oromo</source>
        <translation>Oromo</translation>
    </message>
    <message>
        <source>Oriya</source>
        <translation>Oriya</translation>
    </message>
    <message>
        <source>Ossetian</source>
        <translation>Ossetisch</translation>
    </message>
    <message>
        <source>Panjabi</source>
        <translation>Panjabi</translation>
    </message>
    <message>
        <source>Pali</source>
        <translation>Pali</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Polnisch</translation>
    </message>
    <message>
        <source>Pashto</source>
        <translation>Paschtu</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>Portugiesisch</translation>
    </message>
    <message>
        <source>Quechua</source>
        <translation>Quechua</translation>
    </message>
    <message>
        <source>Romansh</source>
        <translation>Rätoromanisch</translation>
    </message>
    <message>
        <source>Kirundi</source>
        <translation>Kirundi</translation>
    </message>
    <message>
        <source>Romanian</source>
        <translation>Rumänisch</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Russisch</translation>
    </message>
    <message>
        <source>Kinyarwanda</source>
        <translation>Kinyarwanda</translation>
    </message>
    <message>
        <source>Sanskrit</source>
        <translation>Sanskrit</translation>
    </message>
    <message>
        <source>Sardinian</source>
        <translation>Sardisch</translation>
    </message>
    <message>
        <source>Sindhi</source>
        <translation>Sindhi</translation>
    </message>
    <message>
        <source>Northern Sami</source>
        <translation>Nordsamisch</translation>
    </message>
    <message>
        <source>Sango</source>
        <translation>Sango</translation>
    </message>
    <message>
        <source>Sinhala</source>
        <translation>Singhalesisch</translation>
    </message>
    <message>
        <source>Slovak</source>
        <translation>Slowakisch</translation>
    </message>
    <message>
        <source>Slovene</source>
        <translation>Slowenisch</translation>
    </message>
    <message>
        <source>Samoan</source>
        <translation>Samoanisch</translation>
    </message>
    <message>
        <source>Shona</source>
        <translation>Shona</translation>
    </message>
    <message>
        <source>Somali</source>
        <translation>Somali</translation>
    </message>
    <message>
        <source>Albanian</source>
        <translation>Albanisch</translation>
    </message>
    <message>
        <source>Serbian</source>
        <translation>Serbisch</translation>
    </message>
    <message>
        <source>Swati</source>
        <translation>Swazi</translation>
    </message>
    <message>
        <source>Southern Sotho</source>
        <translation>Süd-Sotho</translation>
    </message>
    <message>
        <source>Sundanese</source>
        <translation>Sundanesisch</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>Schwedisch</translation>
    </message>
    <message>
        <source>Swahili</source>
        <translation>Suaheli</translation>
    </message>
    <message>
        <source>Tamil</source>
        <translation>Tamil</translation>
    </message>
    <message>
        <source>Telugu</source>
        <translation>Telugu</translation>
    </message>
    <message>
        <source>Tajik</source>
        <translation>Tadschikisch</translation>
    </message>
    <message>
        <source>Thai</source>
        <translation>Thailändisch</translation>
    </message>
    <message>
        <source>Tigrinya</source>
        <translation>Tigrinya</translation>
    </message>
    <message>
        <source>Turkmen</source>
        <translation>Turkmenisch</translation>
    </message>
    <message>
        <source>Tagalog</source>
        <translation>Tagalog</translation>
    </message>
    <message>
        <source>Tswana</source>
        <translation>Tswana</translation>
    </message>
    <message>
        <source>Tonga</source>
        <translation>Tongaisch</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Türkisch</translation>
    </message>
    <message>
        <source>Tsonga</source>
        <translation>Tsonga</translation>
    </message>
    <message>
        <source>Tatar</source>
        <translation>Tatarisch</translation>
    </message>
    <message>
        <source>Twi</source>
        <translation>Twi</translation>
    </message>
    <message>
        <source>Tahitian</source>
        <translation>Tahitianisch</translation>
    </message>
    <message>
        <source>Uighur</source>
        <translation>Uigurisch</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>Ukrainisch</translation>
    </message>
    <message>
        <source>Urdu</source>
        <translation>Urdu</translation>
    </message>
    <message>
        <source>Uzbek</source>
        <translation>Usbekisch</translation>
    </message>
    <message>
        <source>Venda</source>
        <translation>Venda</translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation>Vietnamesisch</translation>
    </message>
    <message>
        <source>Volapuk</source>
        <translation>Volapük</translation>
    </message>
    <message>
        <source>Walloon</source>
        <translation>Wallonisch</translation>
    </message>
    <message>
        <source>Wolof</source>
        <translation>Wolof</translation>
    </message>
    <message>
        <source>Xhosa</source>
        <translation>Xhosa</translation>
    </message>
    <message>
        <source>Yiddish</source>
        <translation>Jiddisch</translation>
    </message>
    <message>
        <source>Yoruba</source>
        <translation>Yoruba</translation>
    </message>
    <message>
        <source>Zhuang</source>
        <translation>Zhuang</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Chinesisch</translation>
    </message>
    <message>
        <source>Zulu</source>
        <translation>Zulu</translation>
    </message>
    <message>
        <source>Not Specified</source>
        <translation>Nicht angegeben</translation>
    </message>
</context>
<context>
    <name>Framework_String</name>
    <message>
        <source>Update</source>
        <translation>Aktualisierung</translation>
    </message>
    <message>
        <source>You have to update this program for the regular usage.</source>
        <translation>Sie müssen dieses Programm aktualisieren, um es weiter verwenden zu können.</translation>
    </message>
</context>
<context>
    <name>GettingStartedFrm</name>
    <message>
        <source>Getting Started</source>
        <translation>Erste Schritte</translation>
    </message>
    <message>
        <source>1. Click</source>
        <translation>1. Klicken Sie auf</translation>
    </message>
    <message>
        <source>Add File</source>
        <translation>Datei hinzufügen</translation>
    </message>
    <message>
        <source>to import video and audio files.</source>
        <translation>um Video- und Audiodateien zu importieren.</translation>
    </message>
    <message>
        <source>Load Disc</source>
        <translation>Disc laden</translation>
    </message>
    <message>
        <source>to load disc.</source>
        <translation>um eine Disc zu laden.</translation>
    </message>
    <message>
        <source>or</source>
        <translation>oder</translation>
    </message>
    <message>
        <source>to import files.</source>
        <translation>um Dateien zu importieren.</translation>
    </message>
    <message>
        <source>2. Click</source>
        <translation>2. Klicken Sie auf</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Effekt</translation>
    </message>
    <message>
        <source>,</source>
        <translation>,</translation>
    </message>
    <message>
        <source>Trim</source>
        <translation>Schneiden</translation>
    </message>
    <message>
        <source>and</source>
        <translation>und</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>to edit video file.</source>
        <translation>um Videodateien zu bearbeiten.</translation>
    </message>
    <message>
        <source>to edit audio file.</source>
        <translation>um Audiodateien zu bearbeiten.</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>Clip</translation>
    </message>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>2. Select output format from the &quot;Profile&quot; list.</source>
        <translation>2. Wählen Sie das Ausgabeformat in der Liste &quot;Profil&quot;.</translation>
    </message>
    <message>
        <source>3. Select output format from the &quot;Profile&quot; list.</source>
        <translation>3. Wählen Sie das Ausgabeformat in der Liste &quot;Profil&quot;.</translation>
    </message>
    <message>
        <source>3. Click</source>
        <translation>3. Klicken Sie auf</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Konvertieren</translation>
    </message>
    <message>
        <source>to convert.</source>
        <translation>um zu konvertieren.</translation>
    </message>
    <message>
        <source>4. Click</source>
        <translation>4. Klicken Sie auf</translation>
    </message>
</context>
<context>
    <name>ItemWidgetAudioTrackCell</name>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>No Audio</source>
        <translation>Kein Ton</translation>
    </message>
</context>
<context>
    <name>ItemWidgetCheckBoxCell</name>
    <message>
        <source>Forced Subtitles</source>
        <translation>Erzwungene Untertitel</translation>
    </message>
</context>
<context>
    <name>ItemWidgetIOInfoCell</name>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
</context>
<context>
    <name>ItemWidgetOperateCell</name>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Nach unten</translation>
    </message>
</context>
<context>
    <name>ItemWidgetSubtitleCell</name>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>No Subtitle</source>
        <translation>Keine Untertitel</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Clipwright</source>
        <translation>Clipwright</translation>
    </message>
    <message>
        <source>Load disc</source>
        <translation>Disc laden</translation>
    </message>
    <message>
        <source>Load Disc</source>
        <translation>Disc laden</translation>
    </message>
    <message>
        <source>Add file(s)</source>
        <translation>Datei(en) hinzufügen</translation>
    </message>
    <message>
        <source>Add File</source>
        <translation>Datei hinzufügen</translation>
    </message>
    <message>
        <source>Clip current item into one or more segments</source>
        <translation>Aktuellen Eintrag in ein oder mehrere Segmente schneiden</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>Clip</translation>
    </message>
    <message>
        <source>Edit 3D settings for current item</source>
        <translation>3D-Einstellungen des aktuellen Eintrags bearbeiten</translation>
    </message>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>Edit 3D, crop, effect, watermark, audio settings for current item</source>
        <translation>3D-, Zuschnitt-, Effekt-, Wasserzeichen- und Audioeinstellungen des aktuellen Eintrags bearbeiten</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Edit audio setting for current item</source>
        <translation>Audioeinstellung des aktuellen Eintrags bearbeiten</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Edit effect settings for current item</source>
        <translation>Effekteinstellungen des aktuellen Eintrags bearbeiten</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Effekt</translation>
    </message>
    <message>
        <source>Edit trim settings for current item</source>
        <translation>Schnitteinstellungen des aktuellen Eintrags bearbeiten</translation>
    </message>
    <message>
        <source>Trim</source>
        <translation>Schneiden</translation>
    </message>
    <message>
        <source>Edit crop settings for current item</source>
        <translation>Zuschnitteinstellungen des aktuellen Eintrags bearbeiten</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>Edit preferences</source>
        <translation>Einstellungen bearbeiten</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Enable/Disable NVIDIA GPU acceleration</source>
        <translation>NVIDIA-GPU-Beschleunigung ein-/ausschalten</translation>
    </message>
    <message>
        <source>Enable/Disable AMD APP acceleration</source>
        <translation>AMD-APP-Beschleunigung ein-/ausschalten</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Profil:</translation>
    </message>
    <message>
        <source>Edit advanced profile settings</source>
        <translation>Erweiterte Profileinstellungen bearbeiten</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Einstellung</translation>
    </message>
    <message>
        <source>Apply current profile setting to all other item(s)</source>
        <translation>Aktuelle Profileinstellung auf alle anderen Einträge anwenden</translation>
    </message>
    <message>
        <source>Apply to All</source>
        <translation>Auf alle anwenden</translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation>Ziel:</translation>
    </message>
    <message>
        <source>Select output folder</source>
        <translation>Ausgabeordner auswählen</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Open output folder</source>
        <translation>Ausgabeordner öffnen</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Merge checked files into one file </source>
        <translation>Ausgewählte Dateien zu einer Datei zusammenfügen </translation>
    </message>
    <message>
        <source>Merge into one file</source>
        <translation>Zu einer Datei zusammenfügen</translation>
    </message>
    <message>
        <source>Convert checked item(s)</source>
        <translation>Ausgewählte Einträge konvertieren</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Konvertieren</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Werkzeuge</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Preferences</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Add File(s)</source>
        <translation>Datei(en) &amp;hinzufügen</translation>
    </message>
    <message>
        <source>Add File(s)</source>
        <translation>Datei(en) hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>E&amp;igenschaften</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>Move &amp;Top</source>
        <translation>Ganz nach &amp;oben</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>Nach o&amp;ben</translation>
    </message>
    <message>
        <source>Move &amp;Down</source>
        <translation>Nach u&amp;nten</translation>
    </message>
    <message>
        <source>Move &amp;Bottom</source>
        <translation>Ganz nach &amp;unten</translation>
    </message>
    <message>
        <source>R&amp;emove</source>
        <translation>En&amp;tfernen</translation>
    </message>
    <message>
        <source>&amp;Clear All</source>
        <translation>&amp;Alle entfernen</translation>
    </message>
    <message>
        <source>C&amp;heck All</source>
        <translation>Alle a&amp;uswählen</translation>
    </message>
    <message>
        <source>U&amp;ncheck All</source>
        <translation>Alle a&amp;bwählen</translation>
    </message>
    <message>
        <source>E&amp;ffect</source>
        <translation>E&amp;ffekt</translation>
    </message>
    <message>
        <source>C&amp;lip</source>
        <translation>&amp;Clip</translation>
    </message>
    <message>
        <source>Cr&amp;op</source>
        <translation>Zu&amp;schneiden</translation>
    </message>
    <message>
        <source>&amp;Watermark</source>
        <translation>&amp;Wasserzeichen</translation>
    </message>
    <message>
        <source>Add &amp;Folder</source>
        <translation>&amp;Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Load &amp;BD Folder</source>
        <translation>&amp;BD-Ordner laden</translation>
    </message>
    <message>
        <source>Load BD Folder</source>
        <translation>BD-Ordner laden</translation>
    </message>
    <message>
        <source>Load DVD F&amp;older</source>
        <translation>DVD-&amp;Ordner laden</translation>
    </message>
    <message>
        <source>Load &amp;IFO Files</source>
        <translation>&amp;IFO-Dateien laden</translation>
    </message>
    <message>
        <source>3&amp;D</source>
        <translation>3&amp;D</translation>
    </message>
    <message>
        <source>&amp;Audio</source>
        <translation>&amp;Audio</translation>
    </message>
    <message>
        <source>&amp;Trim</source>
        <translation>&amp;Schneiden</translation>
    </message>
    <message>
        <source>More Deals</source>
        <translation>Weitere Angebote</translation>
    </message>
    <message>
        <source>Load BD &amp;Disc</source>
        <translation>BD-&amp;Disc laden</translation>
    </message>
    <message>
        <source>Load DVD Di&amp;sc</source>
        <translation>DVD-Di&amp;sc laden</translation>
    </message>
    <message>
        <source>%1 is not available, please select another one.</source>
        <translation>%1 ist nicht verfügbar, bitte wählen Sie einen anderen Ordner.</translation>
    </message>
    <message>
        <source>Please check file(s) to convert.</source>
        <translation>Bitte wählen Sie die zu konvertierenden Dateien aus.</translation>
    </message>
    <message>
        <source>Please add file(s).</source>
        <translation>Bitte fügen Sie Dateien hinzu.</translation>
    </message>
    <message>
        <source>Conversion</source>
        <translation>Konvertierung</translation>
    </message>
    <message>
        <source>File path surpass the limitation of system.</source>
        <translation>Der Dateipfad überschreitet die Grenze des Systems.</translation>
    </message>
    <message>
        <source>The merged file contains 3D item, which can only be converted separately not with merged way. Are you sure to continue?</source>
        <translation>Die zusammengefügte Datei enthält einen 3D-Eintrag, der nur einzeln und nicht zusammengefügt konvertiert werden kann. Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>The size of output file may larger than 4GB and the target disc which you have chosen is FAT32, please choose the other disc.</source>
        <translation>Die Ausgabedatei kann größer als 4 GB werden und das gewählte Ziellaufwerk ist FAT32. Bitte wählen Sie ein anderes Laufwerk.</translation>
    </message>
    <message>
        <source>%1 may have no enough space, are you sure to continue?</source>
        <translation>Auf %1 ist möglicherweise nicht genug Platz. Möchten Sie trotzdem fortfahren?</translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation>Ausgabeordner auswählen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not writable, Please select another one.</source>
        <translation>&quot;%1&quot; ist nicht beschreibbar, bitte wählen Sie einen anderen Ordner.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be used: its name holds a line break. Please select another one.</source>
        <translation>&quot;%1&quot; kann nicht verwendet werden: Sein Name enthält einen Zeilenumbruch. Bitte wählen Sie einen anderen.</translation>
    </message>
    <message>
        <source>Software needs to establish font cache when you select the text subtitle for the first time, otherwise it can&apos;t select this type of subtitle, continue or not?</source>
        <translation>Wenn Sie zum ersten Mal einen Textuntertitel wählen, muss die Software einen Schriften-Cache einrichten, sonst kann diese Art Untertitel nicht gewählt werden. Fortfahren?</translation>
    </message>
</context>
<context>
    <name>MainWindowBase</name>
    <message>
        <source>Are you sure to quit?</source>
        <translation>Möchten Sie das Programm wirklich beenden?</translation>
    </message>
</context>
<context>
    <name>TcAddDVDProcessingDlg</name>
    <message>
        <source>Load DVD</source>
        <translation>DVD laden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TcAddFileProcessingDlg</name>
    <message>
        <source>Add File(s)</source>
        <translation>Datei(en) hinzufügen</translation>
    </message>
    <message>
        <source>Scanning. Please wait a moment.</source>
        <translation>Suche läuft. Bitte einen Moment warten.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Result:%1</source>
        <translation>Ergebnis:%1</translation>
    </message>
    <message>
        <source>Processing:%1</source>
        <translation>In Bearbeitung:%1</translation>
    </message>
</context>
<context>
    <name>TcAddFileResultDlg</name>
    <message>
        <source>Add File</source>
        <translation>Datei hinzufügen</translation>
    </message>
    <message>
        <source>Failed to add the following file(s):</source>
        <translation>Die folgenden Dateien konnten nicht hinzugefügt werden:</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>TcClipwrightManger</name>
    <message>
        <source>Frame</source>
        <translation>Rahmen</translation>
    </message>
</context>
<context>
    <name>TcConvertFileOverwriteDlg</name>
    <message>
        <source>Confirm File Replace</source>
        <translation>Ersetzen der Datei bestätigen</translation>
    </message>
    <message>
        <source>Apply to followings</source>
        <translation>Auf alle folgenden anwenden</translation>
    </message>
</context>
<context>
    <name>TcDVDChapterItemContainer</name>
    <message>
        <source>Chapters</source>
        <translation>Kapitel</translation>
    </message>
</context>
<context>
    <name>TcDVDOnlyTitleConvertDlg</name>
    <message>
        <source>Conversion Settings</source>
        <translation>Konvertierungseinstellungen</translation>
    </message>
    <message>
        <source>When all the Chapters under Title(s) are checked:</source>
        <translation>Wenn alle Kapitel eines Titels ausgewählt sind:</translation>
    </message>
    <message>
        <source>Only convert Title(s)</source>
        <translation>Nur Titel konvertieren</translation>
    </message>
    <message>
        <source>Only convert Chapters</source>
        <translation>Nur Kapitel konvertieren</translation>
    </message>
    <message>
        <source>Do not show this message again</source>
        <translation>Diese Meldung nicht mehr anzeigen</translation>
    </message>
</context>
<context>
    <name>TcDVDParserModeDlg</name>
    <message>
        <source>Select DVD Loading Mode</source>
        <translation>DVD-Lademodus auswählen</translation>
    </message>
    <message>
        <source>Select DVD loading mode:</source>
        <translation>DVD-Lademodus auswählen:</translation>
    </message>
    <message>
        <source>DVD Navigator Mode (Recommended)</source>
        <translation>DVD-Navigator-Modus (empfohlen)</translation>
    </message>
    <message>
        <source>DVD Parser Mode</source>
        <translation>DVD-Parser-Modus</translation>
    </message>
    <message>
        <source>Deep Mode</source>
        <translation>Gründlicher Modus</translation>
    </message>
    <message>
        <source>Fast Mode</source>
        <translation>Schneller Modus</translation>
    </message>
    <message>
        <source>If it fails to load or decode the DVD, please try the other mode.</source>
        <translation>Wenn die DVD nicht geladen oder dekodiert werden kann, versuchen Sie bitte den anderen Modus.</translation>
    </message>
    <message>
        <source>Do not show this message again</source>
        <translation>Diese Meldung nicht mehr anzeigen</translation>
    </message>
</context>
<context>
    <name>TcEditorForm</name>
    <message>
        <source>Letterbox</source>
        <translation>Letterbox</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Pan &amp; Scan</source>
        <translation>Pan &amp; Scan</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Voll</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Crop area</source>
        <translation>Ausschnitt</translation>
    </message>
    <message>
        <source>Select Font</source>
        <translation>Schrift wählen</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>Farbe wählen</translation>
    </message>
    <message>
        <source>All Supported Images</source>
        <translation>Alle unterstützten Bilder</translation>
    </message>
    <message>
        <source>JPEG Images</source>
        <translation>JPEG-Bilder</translation>
    </message>
    <message>
        <source>PNG Images</source>
        <translation>PNG-Bilder</translation>
    </message>
    <message>
        <source>BMP Images</source>
        <translation>BMP-Bilder</translation>
    </message>
    <message>
        <source>GIF Images</source>
        <translation>GIF-Bilder</translation>
    </message>
    <message>
        <source>TIF Images</source>
        <translation>TIF-Bilder</translation>
    </message>
    <message>
        <source>TGA Images</source>
        <translation>TGA-Bilder</translation>
    </message>
    <message>
        <source>Select Picture</source>
        <translation>Bild wählen</translation>
    </message>
</context>
<context>
    <name>TcFailedFilesList</name>
    <message>
        <source>The list could not be saved to %1: %2</source>
        <translation>Die Liste konnte nicht unter %1 gespeichert werden: %2</translation>
    </message>
</context>
<context>
    <name>TcFileCannotConvertDlg</name>
    <message>
        <source>Conversion</source>
        <translation>Konvertierung</translation>
    </message>
    <message>
        <source>Could not perform conversion for the following file(s):</source>
        <translation>Die folgenden Dateien konnten nicht konvertiert werden:</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>TcFileInputFilter</name>
    <message>
        <source>All Supported Files</source>
        <translation>Alle unterstützten Dateien</translation>
    </message>
    <message>
        <source>Supported Audio Files</source>
        <translation>Unterstützte Audiodateien</translation>
    </message>
    <message>
        <source>Supported Video Files</source>
        <translation>Unterstützte Videodateien</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Alle Dateien</translation>
    </message>
</context>
<context>
    <name>TcLoadBDThread</name>
    <message>
        <source>Can not read Blu-ray Drive correctly, load Blu-ray Failed.
Please check your Blu-ray Drive and make sure your computer can identify it, then load again.</source>
        <translation>Das Blu-ray-Laufwerk kann nicht richtig gelesen werden, die Blu-ray wurde nicht geladen.
Bitte prüfen Sie Ihr Blu-ray-Laufwerk, stellen Sie sicher, dass Ihr Computer es erkennt, und laden Sie erneut.</translation>
    </message>
    <message>
        <source>Fail to load Blu-ray.</source>
        <translation>Die Blu-ray konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>User canceled.</source>
        <translation>Vom Benutzer abgebrochen.</translation>
    </message>
    <message>
        <source>Failed to load Blu-ray playlist. It may be a new Blu-ray version.</source>
        <translation>Die Blu-ray-Wiedergabeliste konnte nicht geladen werden. Es handelt sich vielleicht um eine neue Blu-ray-Version.</translation>
    </message>
    <message>
        <source>Failed to load the Blu-ray file. It may be a new Blu-ray version.</source>
        <translation>Die Blu-ray-Datei konnte nicht geladen werden. Es handelt sich vielleicht um eine neue Blu-ray-Version.</translation>
    </message>
    <message>
        <source>Failed to load Blu-ray.</source>
        <translation>Die Blu-ray konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>No valid playlist found.</source>
        <translation>Keine gültige Wiedergabeliste gefunden.</translation>
    </message>
    <message>
        <source>Analyzing playlist %1    ( Finished: %2 / Total: %3 )</source>
        <translation>Wiedergabeliste %1 wird untersucht    ( Fertig: %2 / Gesamt: %3 )</translation>
    </message>
    <message>
        <source>Loading playlist %1    ( Finished: %2 / Total: %3 )</source>
        <translation>Wiedergabeliste %1 wird geladen    ( Fertig: %2 / Gesamt: %3 )</translation>
    </message>
    <message>
        <source>Invalid folder.</source>
        <translation>Ungültiger Ordner.</translation>
    </message>
    <message>
        <source>No valid file found.</source>
        <translation>Keine gültige Datei gefunden.</translation>
    </message>
    <message>
        <source>Loading file %1    ( Finished: %2 / Total: %3 )</source>
        <translation>Datei %1 wird geladen    ( Fertig: %2 / Gesamt: %3 )</translation>
    </message>
</context>
<context>
    <name>TcLoadFilesThread</name>
    <message>
        <source>Unsupported file formats.</source>
        <translation>Nicht unterstütztes Dateiformat.</translation>
    </message>
    <message>
        <source>DRM protected.</source>
        <translation>DRM-geschützt.</translation>
    </message>
    <message>
        <source>File doesn&apos;t exist.</source>
        <translation>Die Datei existiert nicht.</translation>
    </message>
    <message>
        <source>Failed to load file.</source>
        <translation>Datei konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>No video and audio found.</source>
        <translation>Weder Video noch Ton gefunden.</translation>
    </message>
    <message>
        <source>No audio found.</source>
        <translation>Kein Ton gefunden.</translation>
    </message>
    <message>
        <source>Video width or height is less than 16.</source>
        <translation>Videobreite oder -höhe ist kleiner als 16.</translation>
    </message>
    <message>
        <source>No cue item added.</source>
        <translation>Kein CUE-Eintrag hinzugefügt.</translation>
    </message>
    <message>
        <source>The CUE sheet cannot be parsed.</source>
        <translation>Die CUE-Datei kann nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>TcMediaInputItem</name>
    <message>
        <source>The file path contains a line break, so it can&apos;t be converted.</source>
        <translation>Der Dateipfad enthält einen Zeilenumbruch und kann daher nicht konvertiert werden.</translation>
    </message>
    <message>
        <source>The file path is too long, so it can&apos;t be converted.</source>
        <translation>Der Dateipfad ist zu lang und kann daher nicht konvertiert werden.</translation>
    </message>
    <message>
        <source>Chapter_%1_%2_3D</source>
        <translation>Kapitel_%1_%2_3D</translation>
    </message>
    <message>
        <source>Chapter_%1_%2</source>
        <translation>Kapitel_%1_%2</translation>
    </message>
    <message>
        <source>Title_%1_3D</source>
        <translation>Titel_%1_3D</translation>
    </message>
    <message>
        <source>Title_%1</source>
        <translation>Titel_%1</translation>
    </message>
    <message>
        <source>Playlist_%1_3D</source>
        <translation>Wiedergabeliste_%1_3D</translation>
    </message>
    <message>
        <source>Playlist_%1</source>
        <translation>Wiedergabeliste_%1</translation>
    </message>
    <message>
        <source>m2ts_%1</source>
        <translation>m2ts_%1</translation>
    </message>
    <message>
        <source>%1.ssif</source>
        <translation>%1.ssif</translation>
    </message>
    <message>
        <source>&quot;%1&quot; doesn&apos;t have a video stream or audio stream, so it cann&apos;t be converted with PSP/PS3 mp4 profiles.</source>
        <translation>„%1“ hat weder einen Video- noch einen Audiostream und kann daher nicht mit PSP/PS3-MP4-Profilen konvertiert werden.</translation>
    </message>
    <message>
        <source>For &quot;%1&quot;, its current audio stream codec is wmapro_dmo and its channel is 5.1 Channels, you cannot specify 1 Channel with the profile output audio.Please click &quot;Settings&quot; button and make sure the &quot;Channels&quot; option is not 1 Channel.</source>
        <translation>Für „%1“ ist der aktuelle Audio-Codec wmapro_dmo mit 5.1 Kanälen; für die Audioausgabe des Profils kann nicht 1 Kanal gewählt werden. Bitte klicken Sie auf „Einstellungen“ und stellen Sie sicher, dass unter „Kanäle“ nicht 1 Kanal gewählt ist.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; doesn&apos;t have video stream, DV Profile needs video stream exsiting, so it can&apos;t be converted.</source>
        <translation>Die Datei „%1“ hat keinen Videostream; das DV-Profil benötigt einen Videostream, daher kann sie nicht konvertiert werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; doesn&apos;t have a audio stream, so it cann&apos;t be converted with a audio output profile.</source>
        <translation>„%1“ hat keinen Audiostream und kann daher nicht mit einem Audio-Ausgabeprofil konvertiert werden.</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>&quot;%1&quot; doesn&apos;t have a video stream or audio stream, so it can&apos;t be converted with PSP/PS3 mp4 profiles.</source>
        <translation>„%1“ hat weder einen Video- noch einen Audiostream und kann daher nicht mit PSP/PS3-MP4-Profilen konvertiert werden.</translation>
    </message>
    <message>
        <source>For &quot;%1&quot;, its current audio stream codec is wmapro_dmo and its channel is 5.1 Channels, you cannot specify 1 Channel with the profile output audio. Please click Settings and make sure the Channel is not 1 Channel.</source>
        <translation>Für „%1“ ist der aktuelle Audio-Codec wmapro_dmo mit 5.1 Kanälen; für die Audioausgabe des Profils kann nicht 1 Kanal gewählt werden. Bitte klicken Sie auf „Einstellungen“ und stellen Sie sicher, dass nicht 1 Kanal gewählt ist.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; doesn&apos;t have a audio stream, so it can&apos;t be converted with a audio output profile.</source>
        <translation>„%1“ hat keinen Audiostream und kann daher nicht mit einem Audio-Ausgabeprofil konvertiert werden.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Your current audio output is 5.1 channels or higher, conversion can&apos;t be performed.</source>
        <translation>Die aktuelle Audioausgabe hat 5.1 oder mehr Kanäle; die Konvertierung kann nicht durchgeführt werden.</translation>
    </message>
</context>
<context>
    <name>TcMediaItem</name>
    <message>
        <source>Output profile is empty.</source>
        <translation>Das Ausgabeprofil ist leer.</translation>
    </message>
</context>
<context>
    <name>TcMediaOutputItem</name>
    <message>
        <source>The output name is empty or not a file name.</source>
        <translation>Der Ausgabename ist leer oder kein Dateiname.</translation>
    </message>
    <message>
        <source>File path surpass the limitation of system.</source>
        <translation>Der Dateipfad überschreitet die Grenze des Systems.</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>There are items without profile specified. Please specify profile(s) for them.</source>
        <translation>Für einige Einträge ist kein Profil angegeben. Bitte legen Sie Profile für sie fest.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; exists, Would you like to replace it?</source>
        <translation>Die Datei „%1“ existiert bereits. Möchten Sie sie ersetzen?</translation>
    </message>
</context>
<context>
    <name>TcMediaOutputItemContainer</name>
    <message>
        <source>Outputs</source>
        <translation>Ausgaben</translation>
    </message>
</context>
<context>
    <name>TcMergedItem</name>
    <message>
        <source>Output profile is empty.</source>
        <translation>Das Ausgabeprofil ist leer.</translation>
    </message>
</context>
<context>
    <name>TcProfileGroup</name>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
</context>
<context>
    <name>TcProfileModel</name>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
</context>
<context>
    <name>TcProfileSettingDlg</name>
    <message>
        <source>Profile Settings</source>
        <translation>Profileinstellungen</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Profil:</translation>
    </message>
    <message>
        <source>Save current profile settings as user defined.</source>
        <translation>Aktuelle Profileinstellungen als benutzerdefiniert speichern.</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Delete user defined profile.</source>
        <translation>Benutzerdefiniertes Profil löschen.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation>Video-Einstellungen</translation>
    </message>
    <message>
        <source>Encoder:</source>
        <translation>Encoder:</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>Bildrate:</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Auflösung:</translation>
    </message>
    <message>
        <source>Aspect Ratio:</source>
        <translation>Seitenverhältnis:</translation>
    </message>
    <message>
        <source>Video Bitrate:</source>
        <translation>Video-Bitrate:</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>Audio-Einstellungen</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>Abtastrate:</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>Kanäle:</translation>
    </message>
    <message>
        <source>Audio Bitrate:</source>
        <translation>Audio-Bitrate:</translation>
    </message>
    <message>
        <source>3D Settings</source>
        <translation>3D-Einstellungen</translation>
    </message>
    <message>
        <source>Enable 3D Settings</source>
        <translation>3D-Einstellungen aktivieren</translation>
    </message>
    <message>
        <source>Anaglyph</source>
        <translation>Anaglyphe</translation>
    </message>
    <message>
        <source>Split Screen</source>
        <translation>Geteilter Bildschirm</translation>
    </message>
    <message>
        <source>Side by Side(Half-Width)</source>
        <translation>Nebeneinander (halbe Breite)</translation>
    </message>
    <message>
        <source>Side by Side(Full)</source>
        <translation>Nebeneinander (voll)</translation>
    </message>
    <message>
        <source>Top and Bottom(Half-Height)</source>
        <translation>Übereinander (halbe Höhe)</translation>
    </message>
    <message>
        <source>Top and Bottom(Full)</source>
        <translation>Übereinander (voll)</translation>
    </message>
    <message>
        <source>Depth:</source>
        <translation>Tiefe:</translation>
    </message>
    <message>
        <source>Switch Left Right</source>
        <translation>Links und rechts tauschen</translation>
    </message>
    <message>
        <source>3D Preview</source>
        <translation>3D-Vorschau</translation>
    </message>
    <message>
        <source>Learn more about 3D format</source>
        <translation>Mehr über 3D-Formate erfahren</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, monochrome</source>
        <translation>Rot/Cyan-Anaglyphe, monochrom</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, half color</source>
        <translation>Rot/Cyan-Anaglyphe, Halbfarbe</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, full color</source>
        <translation>Rot/Cyan-Anaglyphe, Vollfarbe</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, high quality Dubois</source>
        <translation>Rot/Cyan-Anaglyphe, hohe Qualität (Dubois)</translation>
    </message>
    <message>
        <source>Green/magenta anaglyph, monochrome</source>
        <translation>Grün/Magenta-Anaglyphe, monochrom</translation>
    </message>
    <message>
        <source>Green/magenta anaglyph, half color</source>
        <translation>Grün/Magenta-Anaglyphe, Halbfarbe</translation>
    </message>
    <message>
        <source>Green/magenta anaglyph, full color</source>
        <translation>Grün/Magenta-Anaglyphe, Vollfarbe</translation>
    </message>
    <message>
        <source>Amber/blue anaglyph, monochrome</source>
        <translation>Bernstein/Blau-Anaglyphe, monochrom</translation>
    </message>
    <message>
        <source>Amber/blue anaglyph, half color</source>
        <translation>Bernstein/Blau-Anaglyphe, Halbfarbe</translation>
    </message>
    <message>
        <source>Amber/blue anaglyph, full color</source>
        <translation>Bernstein/Blau-Anaglyphe, Vollfarbe</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Keep Original</source>
        <translation>Original beibehalten</translation>
    </message>
    <message>
        <source>1 Channel Mono</source>
        <translation>1 Kanal Mono</translation>
    </message>
    <message>
        <source>2 Channels Stereo</source>
        <translation>2 Kanäle Stereo</translation>
    </message>
    <message>
        <source>5.1 Channels</source>
        <translation>5.1 Kanäle</translation>
    </message>
    <message>
        <source>The Channels you selected does not support the Audio Encoder.</source>
        <translation>Die gewählte Kanalzahl wird vom Audio-Encoder nicht unterstützt.</translation>
    </message>
    <message>
        <source>Audio Bitrate is larger than %1 kbps.</source>
        <translation>Die Audio-Bitrate ist größer als %1 kbps.</translation>
    </message>
    <message>
        <source>Audio Bitrate is smaller than %1 kbps.</source>
        <translation>Die Audio-Bitrate ist kleiner als %1 kbps.</translation>
    </message>
    <message>
        <source>Audio Bitrate must be multiples of 16.</source>
        <translation>Die Audio-Bitrate muss ein Vielfaches von 16 sein.</translation>
    </message>
    <message>
        <source>Please input valid resolution. Both width and height must be multiples of 2, and range from 64*64 to 4096*2160.</source>
        <translation>Bitte eine gültige Auflösung eingeben. Breite und Höhe müssen Vielfache von 2 sein und zwischen 64*64 und 4096*2160 liegen.</translation>
    </message>
    <message>
        <source>Please input valid output aspect ratio. Valid input like &quot;16:9&quot;, &quot;1.77:1&quot; or &quot;1.77&quot;.</source>
        <translation>Bitte ein gültiges Seitenverhältnis eingeben, zum Beispiel &quot;16:9&quot;, &quot;1.77:1&quot; oder &quot;1.77&quot;.</translation>
    </message>
    <message>
        <source>You have changed some settings. Do you want to save?</source>
        <translation>Sie haben Einstellungen geändert. Möchten Sie speichern?</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Please input the new profile&apos;s name:</source>
        <translation>Bitte den Namen des neuen Profils eingeben:</translation>
    </message>
    <message>
        <source>The name you specified already exists, please input another one.</source>
        <translation>Der angegebene Name existiert bereits, bitte einen anderen eingeben.</translation>
    </message>
    <message>
        <source>Delete user defined profile &quot;%1&quot;, are you sure?</source>
        <translation>Benutzerdefiniertes Profil &quot;%1&quot; wirklich löschen?</translation>
    </message>
    <message>
        <source>4:3</source>
        <translation>4:3</translation>
    </message>
    <message>
        <source>16:9</source>
        <translation>16:9</translation>
    </message>
</context>
<context>
    <name>TcProfileView</name>
    <message>
        <source>Input the profile&apos;s name you want to search</source>
        <translation>Namen des gesuchten Profils eingeben</translation>
    </message>
    <message>
        <source>Clear search box</source>
        <translation>Suchfeld leeren</translation>
    </message>
    <message>
        <source>&lt;span style=&quot; color:%1;&quot;&gt;Search Profile...&lt;/span&gt;</source>
        <translation>&lt;span style=&quot; color:%1;&quot;&gt;Profil suchen...&lt;/span&gt;</translation>
    </message>
    <message>
        <source>Learn more about 3D format</source>
        <translation>Mehr über 3D-Formate erfahren</translation>
    </message>
</context>
<context>
    <name>TcTrimItem</name>
    <message>
        <source>Output profile is empty.</source>
        <translation>Das Ausgabeprofil ist leer.</translation>
    </message>
    <message>
        <source>%1-Segment %2</source>
        <translation>%1-Segment %2</translation>
    </message>
</context>
<context>
    <name>TcVideoEditDialog</name>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Restore All</source>
        <translation>Alles zurücksetzen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>You have changed some settings, do you want to save?</source>
        <translation>Sie haben Einstellungen geändert. Möchten Sie sie speichern?</translation>
    </message>
</context>
<context>
    <name>TcVideoEditDlg</name>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>You have changed some settings. Do you want to save the changes before exiting?</source>
        <translation>Sie haben Einstellungen geändert. Möchten Sie die Änderungen vor dem Beenden speichern?</translation>
    </message>
</context>
<context>
    <name>TcVideoEditor</name>
    <message>
        <source>Show original picture</source>
        <translation>Originalbild zeigen</translation>
    </message>
    <message>
        <source>Show rendered picture</source>
        <translation>Ergebnisbild zeigen</translation>
    </message>
    <message>
        <source>Original Preview</source>
        <translation>Vorschau Original</translation>
    </message>
    <message>
        <source>Output Preview</source>
        <translation>Vorschau Ausgabe</translation>
    </message>
    <message>
        <source>00:00:00</source>
        <translation>00:00:00</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Step frame</source>
        <translation>Einzelbild weiter</translation>
    </message>
    <message>
        <source>Play section</source>
        <translation>Abschnitt abspielen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Set start point</source>
        <translation>Startpunkt setzen</translation>
    </message>
    <message>
        <source>Set end point</source>
        <translation>Endpunkt setzen</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Stumm</translation>
    </message>
    <message>
        <source>Enable sound</source>
        <translation>Ton einschalten</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Effekt</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>Helligkeit:</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>Kontrast:</translation>
    </message>
    <message>
        <source>Deinterlacing</source>
        <translation>Deinterlacing</translation>
    </message>
    <message>
        <source>Saturation:</source>
        <translation>Sättigung:</translation>
    </message>
    <message>
        <source>Hue:</source>
        <translation>Farbton:</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>Lautstärke:</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Apply to all</source>
        <translation>Auf alle anwenden</translation>
    </message>
    <message>
        <source>Trim</source>
        <translation>Schneiden</translation>
    </message>
    <message>
        <source>Start Time:</source>
        <translation>Startzeit:</translation>
    </message>
    <message>
        <source>hh:mm:ss</source>
        <translation>hh:mm:ss</translation>
    </message>
    <message>
        <source>End Time:</source>
        <translation>Endzeit:</translation>
    </message>
    <message>
        <source>Select Length:</source>
        <translation>Länge:</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>Keep Aspect Ratio:</source>
        <translation>Seitenverhältnis beibehalten:</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>Links:</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>Oben:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>Zoom Mode:</source>
        <translation>Zoom-Modus:</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>Wasserzeichen</translation>
    </message>
    <message>
        <source>Enable watermark</source>
        <translation>Wasserzeichen aktivieren</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>Select watermark text font</source>
        <translation>Schrift des Wasserzeichens wählen</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
    <message>
        <source>Select watermark text color</source>
        <translation>Farbe des Wasserzeichens wählen</translation>
    </message>
    <message>
        <source>C</source>
        <translation>F</translation>
    </message>
    <message>
        <source>Picture:</source>
        <translation>Bild:</translation>
    </message>
    <message>
        <source>Select watermark picture</source>
        <translation>Bild für das Wasserzeichen wählen</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Transparency:</source>
        <translation>Transparenz:</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
</context>
<context>
    <name>TcVideoEditorEx</name>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Effekt</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>Wasserzeichen</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Original Preview</source>
        <translation>Vorschau Original</translation>
    </message>
    <message>
        <source>Output Preview</source>
        <translation>Vorschau Ausgabe</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Step frame</source>
        <translation>Einzelbild</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Stumm</translation>
    </message>
    <message>
        <source>Enable sound</source>
        <translation>Ton einschalten</translation>
    </message>
    <message>
        <source>00:00:00/00:00:00</source>
        <translation>00:00:00/00:00:00</translation>
    </message>
    <message>
        <source>Enable 3D Settings</source>
        <translation>3D-Einstellungen aktivieren</translation>
    </message>
    <message>
        <source>Anaglyph</source>
        <translation>Anaglyphe</translation>
    </message>
    <message>
        <source>Split Screen</source>
        <translation>Geteiltes Bild</translation>
    </message>
    <message>
        <source>Side by Side(Half-Width)</source>
        <translation>Nebeneinander (halbe Breite)</translation>
    </message>
    <message>
        <source>Side by Side(Full)</source>
        <translation>Nebeneinander (voll)</translation>
    </message>
    <message>
        <source>Top and Bottom(Half-Height)</source>
        <translation>Übereinander (halbe Höhe)</translation>
    </message>
    <message>
        <source>Top and Bottom(Full)</source>
        <translation>Übereinander (voll)</translation>
    </message>
    <message>
        <source>Depth:</source>
        <translation>Tiefe:</translation>
    </message>
    <message>
        <source>Switch Left Right</source>
        <translation>Links und rechts tauschen</translation>
    </message>
    <message>
        <source>Crop Area Size:</source>
        <translation>Größe des Ausschnitts:</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Keep Aspect Ratio:</source>
        <translation>Seitenverhältnis beibehalten:</translation>
    </message>
    <message>
        <source>Position of Crop Area:</source>
        <translation>Lage des Ausschnitts:</translation>
    </message>
    <message>
        <source>Left Margin:</source>
        <translation>Linker Rand:</translation>
    </message>
    <message>
        <source>Top Margin:</source>
        <translation>Oberer Rand:</translation>
    </message>
    <message>
        <source>Zoom Mode:</source>
        <translation>Zoom-Modus:</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>Helligkeit:</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>Kontrast:</translation>
    </message>
    <message>
        <source>Saturation:</source>
        <translation>Sättigung:</translation>
    </message>
    <message>
        <source>Hue:</source>
        <translation>Farbton:</translation>
    </message>
    <message>
        <source>Deinterlacing</source>
        <translation>Deinterlacing</translation>
    </message>
    <message>
        <source>Enable watermark</source>
        <translation>Wasserzeichen aktivieren</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
    <message>
        <source>Select watermark text font</source>
        <translation>Schrift des Wasserzeichens wählen</translation>
    </message>
    <message>
        <source>C</source>
        <translation>F</translation>
    </message>
    <message>
        <source>Select watermark text color</source>
        <translation>Farbe des Wasserzeichens wählen</translation>
    </message>
    <message>
        <source>Picture:</source>
        <translation>Bild:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Select watermark picture</source>
        <translation>Bild für das Wasserzeichen wählen</translation>
    </message>
    <message>
        <source>Watermark Area:</source>
        <translation>Bereich des Wasserzeichens:</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>Links:</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>Oben:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>Transparency:</source>
        <translation>Transparenz:</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>Lautstärke:</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Auflösung:</translation>
    </message>
    <message>
        <source>Aspect Ratio:</source>
        <translation>Seitenverhältnis:</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>Kanäle:</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Left/Right Eye Size: 1920*1080</source>
        <translation>Größe je Auge: 1920*1080</translation>
    </message>
    <message>
        <source>Apply to All</source>
        <translation>Auf alle anwenden</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Standard wiederherstellen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Are you sure you want to apply the settings to all items?</source>
        <translation>Möchten Sie die Einstellungen wirklich auf alle Einträge anwenden?</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, monochrome</source>
        <translation>Rot/Cyan-Anaglyphe, monochrom</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, half color</source>
        <translation>Rot/Cyan-Anaglyphe, halbe Farbe</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, full color</source>
        <translation>Rot/Cyan-Anaglyphe, volle Farbe</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, high quality Dubois</source>
        <translation>Rot/Cyan-Anaglyphe, hohe Qualität (Dubois)</translation>
    </message>
    <message>
        <source>Green/magenta anaglyph, monochrome</source>
        <translation>Grün/Magenta-Anaglyphe, monochrom</translation>
    </message>
    <message>
        <source>Green/magenta anaglyph, half color</source>
        <translation>Grün/Magenta-Anaglyphe, halbe Farbe</translation>
    </message>
    <message>
        <source>Green/magenta anaglyph, full color</source>
        <translation>Grün/Magenta-Anaglyphe, volle Farbe</translation>
    </message>
    <message>
        <source>Amber/blue anaglyph, monochrome</source>
        <translation>Bernstein/Blau-Anaglyphe, monochrom</translation>
    </message>
    <message>
        <source>Amber/blue anaglyph, half color</source>
        <translation>Bernstein/Blau-Anaglyphe, halbe Farbe</translation>
    </message>
    <message>
        <source>Amber/blue anaglyph, full color</source>
        <translation>Bernstein/Blau-Anaglyphe, volle Farbe</translation>
    </message>
    <message>
        <source>The path of this picture is too long to be used as a watermark. Please move the picture to a shorter path.</source>
        <translation>Der Pfad dieses Bildes ist zu lang für ein Wasserzeichen. Bitte verschieben Sie das Bild an einen kürzeren Pfad.</translation>
    </message>
    <message>
        <source>Left/Right Eye Size:</source>
        <translation>Größe je Auge:</translation>
    </message>
</context>
<context>
    <name>TcVideoForm</name>
    <message>
        <source>Select Video File</source>
        <translation>Videodatei auswählen</translation>
    </message>
    <message>
        <source>Select Video Folder</source>
        <translation>Videoordner auswählen</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>The disc is invalid, please choose another one.</source>
        <translation>Die Disc ist ungültig, bitte wählen Sie eine andere.</translation>
    </message>
    <message>
        <source>Select DVD Folder</source>
        <translation>DVD-Ordner auswählen</translation>
    </message>
    <message>
        <source>The selected DVD folder is invalid, please choose another one.</source>
        <translation>Der gewählte DVD-Ordner ist ungültig, bitte wählen Sie einen anderen.</translation>
    </message>
    <message>
        <source>Select DVD IFO File</source>
        <translation>DVD-IFO-Datei auswählen</translation>
    </message>
    <message>
        <source>DVD Info files</source>
        <translation>DVD-Infodateien</translation>
    </message>
    <message>
        <source>The selected Blu-ray folder is invalid. Please choose another one.</source>
        <translation>Der gewählte Blu-ray-Ordner ist ungültig. Bitte wählen Sie einen anderen.</translation>
    </message>
    <message>
        <source>Select Blu-ray Folder</source>
        <translation>Blu-ray-Ordner auswählen</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Zusammenfügen</translation>
    </message>
    <message>
        <source>Please select two or more files and click &quot;Merge&quot;.</source>
        <translation>Bitte wählen Sie zwei oder mehr Dateien und klicken Sie auf &quot;Zusammenfügen&quot;.</translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation>Ausgabeordner auswählen</translation>
    </message>
    <message>
        <source>No File.</source>
        <translation>Keine Datei.</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Fehlgeschlagen: %1</translation>
    </message>
</context>
<context>
    <name>TcVideoItemPropertyDlg</name>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Video Stream#1</source>
        <translation>Videostream#1</translation>
    </message>
    <message>
        <source>Encoder:</source>
        <translation>Encoder:</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>k. A.</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Auflösung:</translation>
    </message>
    <message>
        <source>Aspect Ratio:</source>
        <translation>Seitenverhältnis:</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>Bildrate:</translation>
    </message>
    <message>
        <source>Video Bitrate:</source>
        <translation>Video-Bitrate:</translation>
    </message>
    <message>
        <source>Audio Stream#1</source>
        <translation>Audiostream#1</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>Abtastrate:</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>Kanäle:</translation>
    </message>
    <message>
        <source>Audio Bitrate:</source>
        <translation>Audio-Bitrate:</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Audio Stream</source>
        <translation>Audiostream</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>TcVideoModel</name>
    <message>
        <source>Clip-%1</source>
        <translation>Clip-%1</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Zusammenfügen</translation>
    </message>
    <message>
        <source>Merge(%1)</source>
        <translation>Zusammenfügen(%1)</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Failed to set profile for the following file(s):</source>
        <translation>Für die folgenden Dateien konnte das Profil nicht gesetzt werden:</translation>
    </message>
    <message>
        <source>Add File</source>
        <translation>Datei hinzufügen</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>In Bearbeitung</translation>
    </message>
    <message>
        <source>Succeeded</source>
        <translation>Erfolgreich</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>To load another DVD, the loaded one will be removed. Are you sure to continue?</source>
        <translation>Um eine andere DVD zu laden, wird die geladene entfernt. Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>DVD structures cannot be read by this program.</source>
        <translation>DVD-Strukturen können von diesem Programm nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Files cannot be added by this program.</source>
        <translation>Dateien können von diesem Programm nicht hinzugefügt werden.</translation>
    </message>
    <message>
        <source>Load DVD Failed</source>
        <translation>DVD konnte nicht geladen werden</translation>
    </message>
    <message>
        <source>To load another Blu-ray item, the loaded one will be removed. Are you sure to continue?</source>
        <translation>Um eine andere Blu-ray zu laden, wird die geladene entfernt. Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>Blu-ray structures cannot be read by this program.</source>
        <translation>Blu-ray-Strukturen können von diesem Programm nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Load Blu-ray</source>
        <translation>Blu-ray laden</translation>
    </message>
    <message>
        <source>Loading Blu-ray...</source>
        <translation>Blu-ray wird geladen...</translation>
    </message>
    <message>
        <source>Analyzing Blu-ray...</source>
        <translation>Blu-ray wird untersucht...</translation>
    </message>
</context>
<context>
    <name>TcVideoPlayer</name>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Step frame</source>
        <translation>Einzelbild</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Schnappschuss</translation>
    </message>
    <message>
        <source>Open snapshot folder</source>
        <translation>Schnappschussordner öffnen</translation>
    </message>
    <message>
        <source>Mute </source>
        <translation>Stumm </translation>
    </message>
    <message>
        <source>Enable sound</source>
        <translation>Ton einschalten</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
</context>
<context>
    <name>WvTrimSeekingBar</name>
    <message>
        <source>Drag to set the start point</source>
        <translation>Ziehen, um den Startpunkt festzulegen</translation>
    </message>
    <message>
        <source>Drag to set the end point</source>
        <translation>Ziehen, um den Endpunkt festzulegen</translation>
    </message>
</context>
<context>
    <name>frmUrlLable</name>
    <message>
        <source>More Deals</source>
        <translation>Weitere Angebote</translation>
    </message>
</context>
<context>
    <name>kxAboutDlg</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>Produkt</translation>
    </message>
    <message>
        <source>version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>HomePage</source>
        <translation>Startseite</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>Copyright (C) %1 %2. All rights reserved.</source>
        <translation>Copyright (C) %1 %2. Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>HomePage:</source>
        <translation>Startseite:</translation>
    </message>
    <message>
        <source>Support:</source>
        <translation>Support:</translation>
    </message>
</context>
<context>
    <name>kxMainWindowBase</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Werkzeuge</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Sprache</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Support</source>
        <translation>&amp;Support</translation>
    </message>
    <message>
        <source>&amp;Home Page</source>
        <translation>&amp;Startseite</translation>
    </message>
    <message>
        <source>&amp;Information</source>
        <translation>&amp;Informationen</translation>
    </message>
    <message>
        <source>&amp;Product Page</source>
        <translation>&amp;Produktseite</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>Ü&amp;ber...</translation>
    </message>
    <message>
        <source>A new version is available.Please update ......</source>
        <translation>Eine neue Version ist verfügbar. Bitte aktualisieren ......</translation>
    </message>
    <message>
        <source>This software is not working. It will exit.</source>
        <translation>Diese Software funktioniert nicht und wird beendet.</translation>
    </message>
</context>
<context>
    <name>kxSplashScreen</name>
    <message>
        <source>Load...</source>
        <translation>Laden...</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
</context>
<context>
    <name>kxWinTitleBar</name>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Move</source>
        <translation>&amp;Verschieben</translation>
    </message>
    <message>
        <source>&amp;Size</source>
        <translation>&amp;Größe ändern</translation>
    </message>
    <message>
        <source>Mi&amp;nimize</source>
        <translation>Mi&amp;nimieren</translation>
    </message>
    <message>
        <source>Ma&amp;ximize</source>
        <translation>Ma&amp;ximieren</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>tcMissingFilesdlg</name>
    <message>
        <source>MissingFiles</source>
        <translation>Fehlende Dateien</translation>
    </message>
    <message>
        <source>Failed to add the following file(s):</source>
        <translation>Die folgenden Dateien konnten nicht hinzugefügt werden:</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>vrellMessageBox</name>
    <message>
        <source>Failed to load Blu-ray, please try the following solutions:</source>
        <translation>Die Blu-ray konnte nicht geladen werden. Bitte versuchen Sie Folgendes:</translation>
    </message>
    <message>
        <source>1. Blu-ray Drive can not be read correctly, please make sure the Blu-ray Drive connection and your computer can identify it correctly.</source>
        <translation>1. Das Blu-ray-Laufwerk kann nicht richtig gelesen werden. Bitte prüfen Sie den Anschluss des Laufwerks und ob Ihr Computer es richtig erkennt.</translation>
    </message>
    <message>
        <source>2. Blu-ray disc may be damaged, please check out.</source>
        <translation>2. Die Blu-ray-Disc ist vielleicht beschädigt. Bitte prüfen Sie sie.</translation>
    </message>
    <message>
        <source>3. Blu-ray movie maybe the new Blu-ray version, please contact our support team for help.</source>
        <translation>3. Der Blu-ray-Film hat vielleicht eine neue Blu-ray-Version. Bitte wenden Sie sich an unser Support-Team.</translation>
    </message>
    <message>
        <source>Contact Us</source>
        <translation>Kontakt</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ATISupportNotifyDlg</name>
    <message>
        <source>In order to use the AMD APP technology, you have to install AMD Graphics Driver first. More info, please visit:</source>
        <translation>Um die AMD-APP-Technologie zu nutzen, müssen Sie zuerst den AMD-Grafiktreiber installieren. Weitere Informationen finden Sie unter:</translation>
    </message>
    <message>
        <source>Do not show this message again</source>
        <translation>Diese Meldung nicht mehr anzeigen</translation>
    </message>
</context>
<context>
    <name>OptionDialog</name>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Conversion Done</source>
        <translation>Nach der Konvertierung</translation>
    </message>
    <message>
        <source>Action:</source>
        <translation>Aktion:</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Output Folder:</source>
        <translation>Ausgabeordner:</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>CPU</source>
        <translation>CPU</translation>
    </message>
    <message>
        <source>CPU Affinity:</source>
        <translation>CPU-Zuordnung:</translation>
    </message>
    <message>
        <source>CPU 0</source>
        <translation>CPU 0</translation>
    </message>
    <message>
        <source>Process</source>
        <translation>Prozesse</translation>
    </message>
    <message>
        <source>Maximum Simultaneous Running Processes:</source>
        <translation>Höchstzahl gleichzeitig laufender Prozesse:</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>6</source>
        <translation>6</translation>
    </message>
    <message>
        <source>7</source>
        <translation>7</translation>
    </message>
    <message>
        <source>8</source>
        <translation>8</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Update Settings</source>
        <translation>Aktualisierung</translation>
    </message>
    <message>
        <source>Check for Updates Automatically:</source>
        <translation>Automatisch nach Aktualisierungen suchen:</translation>
    </message>
    <message>
        <source>GroupBox</source>
        <translation>Schnappschüsse</translation>
    </message>
    <message>
        <source>Snapshot Folder:</source>
        <translation>Schnappschussordner:</translation>
    </message>
    <message>
        <source>Snapshot Format:</source>
        <translation>Schnappschussformat:</translation>
    </message>
    <message>
        <source>JPEG</source>
        <translation>JPEG</translation>
    </message>
    <message>
        <source>PNG</source>
        <translation>PNG</translation>
    </message>
    <message>
        <source>BMP</source>
        <translation>BMP</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Konvertieren</translation>
    </message>
    <message>
        <source>GPU</source>
        <translation>GPU</translation>
    </message>
    <message>
        <source>Enable NVIDIA GPU Acceleration</source>
        <translation>NVIDIA-GPU-Beschleunigung aktivieren</translation>
    </message>
    <message>
        <source>Enable AMD APP Acceleration</source>
        <translation>AMD-APP-Beschleunigung aktivieren</translation>
    </message>
    <message>
        <source>CUDA</source>
        <translation>CUDA</translation>
    </message>
    <message>
        <source>Learn more...</source>
        <translation>Mehr erfahren...</translation>
    </message>
    <message>
        <source>ATI</source>
        <translation>ATI</translation>
    </message>
    <message>
        <source>DVD</source>
        <translation>DVD</translation>
    </message>
    <message>
        <source>DVD Loading Mode</source>
        <translation>DVD-Lademodus</translation>
    </message>
    <message>
        <source>DVD Navigator Mode (Recommended)</source>
        <translation>DVD-Navigator-Modus (empfohlen)</translation>
    </message>
    <message>
        <source>DVD Parser Mode</source>
        <translation>DVD-Parser-Modus</translation>
    </message>
    <message>
        <source>Deep Mode</source>
        <translation>Gründlicher Modus</translation>
    </message>
    <message>
        <source>Fast Mode</source>
        <translation>Schneller Modus</translation>
    </message>
    <message>
        <source>Show mode selection when loading DVD</source>
        <translation>Modusauswahl beim Laden einer DVD anzeigen</translation>
    </message>
    <message>
        <source>Conversion Settings</source>
        <translation>Konvertierung</translation>
    </message>
    <message>
        <source>When all the Chapters under Title(s) are checked:</source>
        <translation>Wenn alle Kapitel eines Titels markiert sind:</translation>
    </message>
    <message>
        <source>Only convert Title(s) </source>
        <translation>Nur Titel konvertieren </translation>
    </message>
    <message>
        <source>Only convert Chapters </source>
        <translation>Nur Kapitel konvertieren </translation>
    </message>
    <message>
        <source>Show conversion settings selection before conversion </source>
        <translation>Auswahl der Konvertierungseinstellungen vor der Konvertierung anzeigen </translation>
    </message>
    <message>
        <source>No Action</source>
        <translation>Keine Aktion</translation>
    </message>
    <message>
        <source>Shut Down</source>
        <translation>Herunterfahren</translation>
    </message>
    <message>
        <source>CPU %1</source>
        <translation>CPU %1</translation>
    </message>
    <message>
        <source>Every Day</source>
        <translation>Täglich</translation>
    </message>
    <message>
        <source>Every Week</source>
        <translation>Wöchentlich</translation>
    </message>
    <message>
        <source>Every Month</source>
        <translation>Monatlich</translation>
    </message>
    <message>
        <source>You have changed some settings. Do you want to save the changes before exiting?</source>
        <translation>Sie haben Einstellungen geändert. Möchten Sie die Änderungen vor dem Schließen speichern?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not writable, please select another one.</source>
        <translation>In „%1“ kann nicht geschrieben werden, bitte wählen Sie einen anderen Ordner.</translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation>Ausgabeordner wählen</translation>
    </message>
    <message>
        <source>Select Snapshot Folder</source>
        <translation>Schnappschussordner wählen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not writable, Please select another one.</source>
        <translation>In „%1“ kann nicht geschrieben werden, bitte wählen Sie einen anderen Ordner.</translation>
    </message>
</context>
<context>
    <name>TcLoadDVDThread</name>
    <message>
        <source>Succeed.</source>
        <translation>Erfolgreich.</translation>
    </message>
    <message>
        <source>Fail to load DVD.</source>
        <translation>Laden der DVD fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Analyzing DVD ...

Analyzing DVD menu entry...   ( Current: %1 / Total: %2 )</source>
        <translation>DVD wird analysiert ...

DVD-Menüeintrag wird analysiert...   ( Aktuell: %1 / Gesamt: %2 )</translation>
    </message>
    <message>
        <source>Loading DVD...</source>
        <translation>DVD wird geladen...</translation>
    </message>
    <message>
        <source>Failed to load DVD.</source>
        <translation>Die DVD konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>No valid title found.</source>
        <translation>Kein gültiger Titel gefunden.</translation>
    </message>
    <message>
        <source>Can not read DVD Drive correctly, load DVD Failed.
Please check your DVD Drive and make sure your computer can identify it, then load again.</source>
        <translation>Das DVD-Laufwerk kann nicht richtig gelesen werden, Laden der DVD fehlgeschlagen.
Bitte prüfen Sie Ihr DVD-Laufwerk, stellen Sie sicher, dass Ihr Computer es erkennt, und laden Sie erneut.</translation>
    </message>
    <message>
        <source>Loading %1    ( Finished: %2 / Total: %3 )

Loading title %4    ( Finished: %5 / Total: %6 )</source>
        <translation>%1 wird geladen    ( Fertig: %2 / Gesamt: %3 )

Titel %4 wird geladen    ( Fertig: %5 / Gesamt: %6 )</translation>
    </message>
</context>
<context>
    <name>TcTrimEditDialog</name>
    <message>
        <source>Clip</source>
        <translation>Clip</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Step frame</source>
        <translation>Einzelbild</translation>
    </message>
    <message>
        <source>Play section</source>
        <translation>Abschnitt abspielen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Set start point</source>
        <translation>Startpunkt setzen</translation>
    </message>
    <message>
        <source>Set end point</source>
        <translation>Endpunkt setzen</translation>
    </message>
    <message>
        <source>New clip</source>
        <translation>Neuer Clip</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Ton aus</translation>
    </message>
    <message>
        <source>Enable sound</source>
        <translation>Ton einschalten</translation>
    </message>
    <message>
        <source>0 Segment(s) / Total Duration 00:00:00</source>
        <translation>0 Segment(e) / Gesamtdauer 00:00:00</translation>
    </message>
    <message>
        <source>Merge into one file</source>
        <translation>Zu einer Datei zusammenfügen</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>%1 Segment(s) / Total Duration %2</source>
        <translation>%1 Segment(e) / Gesamtdauer %2</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>You have changed some settings, do you want to save?</source>
        <translation>Sie haben Einstellungen geändert. Möchten Sie sie speichern?</translation>
    </message>
</context>
<context>
    <name>TcTrimPieceListView</name>
    <message>
        <source>Segment %1</source>
        <translation>Segment %1</translation>
    </message>
</context>
<context>
    <name>TcTrimPieceWidget</name>
    <message>
        <source>Thumbnail</source>
        <translation>Vorschaubild</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Start:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Ende:</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Dauer:</translation>
    </message>
</context>
</TS>
