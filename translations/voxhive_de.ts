<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- SPDX-License-Identifier: GPL-3.0-or-later -->
<TS version="2.1" language="de_DE">
<context>
    <name>CBandMapWidget</name>
    <message>
        <source>Band map</source>
        <translation>Bandkarte</translation>
    </message>
    <message>
        <source>Band map: the wheel or Left and Right tune, Page Up and Page Down tune in big steps, Ctrl with Left or Right jumps to the next signal, Home returns to the run frequency, Space says where you are</source>
        <translation>Bandkarte: Mausrad oder Pfeiltasten links und rechts stimmen ab, Bild auf und Bild ab in großen Schritten, Strg mit links oder rechts springt zum nächsten Signal, Pos1 kehrt auf die Run-Frequenz zurück, die Leertaste sagt, wo Sie sind</translation>
    </message>
    <message>
        <source>%1 kHz</source>
        <translation>%1 kHz</translation>
    </message>
    <message>
        <source>%1, no station</source>
        <translation>%1, keine Station</translation>
    </message>
    <message>
        <source>a station</source>
        <translation>eine Station</translation>
    </message>
    <message>
        <source>%1, %2 on frequency</source>
        <translation>%1, %2 genau auf der Frequenz</translation>
    </message>
    <message>
        <source>%1, %2 %3 Hz %4</source>
        <translation>%1, %2 %3 Hz %4</translation>
    </message>
    <message>
        <source>up</source>
        <translation>höher</translation>
    </message>
    <message>
        <source>down</source>
        <translation>tiefer</translation>
    </message>
    <message>
        <source>, worked</source>
        <translation>, gearbeitet</translation>
    </message>
</context>
<context>
    <name>CCallFolderSetup</name>
    <message>
        <source>There is no folder for the calls: neither XDG_DATA_HOME nor HOME is set.</source>
        <translation>Es gibt keinen Ordner für die Rufzeichendateien: weder XDG_DATA_HOME noch HOME ist gesetzt.</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>es ist kein Ordner</translation>
    </message>
    <message>
        <source>Cannot make the call folder %1: %2</source>
        <translation>Der Rufzeichenordner %1 kann nicht angelegt werden: %2</translation>
    </message>
</context>
<context>
    <name>CCallSign</name>
    <message>
        <source>empty call sign</source>
        <translation>leeres Rufzeichen</translation>
    </message>
    <message>
        <source>"%1" cannot be a file name (only letters, digits and '/' may occur)</source>
        <translation>„%1“ kann kein Dateiname sein (nur Buchstaben, Ziffern und „/“ sind erlaubt)</translation>
    </message>
    <message>
        <source>"%1" is not a call sign (a '/' must stand between two parts)</source>
        <translation>„%1“ ist kein Rufzeichen (ein „/“ muss zwischen zwei Teilen stehen)</translation>
    </message>
    <message>
        <source>"%1" is not a call sign (it needs letters and a digit)</source>
        <translation>„%1“ ist kein Rufzeichen (es braucht Buchstaben und eine Ziffer)</translation>
    </message>
    <message>
        <source>"%1" is too long for a call sign</source>
        <translation>„%1“ ist zu lang für ein Rufzeichen</translation>
    </message>
</context>
<context>
    <name>CContestHistoryView</name>
    <message>
        <source>Last sessions</source>
        <translation>Letzte Sitzungen</translation>
    </message>
    <message>
        <source>Verified score</source>
        <translation>Bestätigte Punktzahl</translation>
    </message>
    <message>
        <source>QSOs/hour</source>
        <translation>QSOs/Stunde</translation>
    </message>
    <message>
        <source>Session</source>
        <translation>Sitzung</translation>
    </message>
    <message>
        <source>Verified score (left axis) and QSOs an hour (right axis) of the last %1 sessions</source>
        <translation>Bestätigte Punktzahl (linke Achse) und QSOs pro Stunde (rechte Achse) der letzten %1 Sitzungen</translation>
    </message>
    <message>
        <source>Contest history chart</source>
        <translation>Diagramm der Contest-Geschichte</translation>
    </message>
    <message>
        <source>History notes</source>
        <translation>Hinweise zur Geschichte</translation>
    </message>
    <message>
        <source>How many sessions the history holds, and lines that could not be read</source>
        <translation>Wie viele Sitzungen die Geschichte enthält, und Zeilen, die nicht gelesen werden konnten</translation>
    </message>
    <message>
        <source>No sessions yet.</source>
        <translation>Noch keine Sitzungen.</translation>
    </message>
    <message numerus="yes">
        <source>%n session(s).</source>
        <translation>
            <numerusform>%n Sitzung.</numerusform>
            <numerusform>%n Sitzungen.</numerusform>
        </translation>
    </message>
    <message>
        <source>All contests</source>
        <translation>Alle Contests</translation>
    </message>
    <message>
        <source>&amp;Sessions of</source>
        <translation>&amp;Sitzungen von</translation>
    </message>
    <message>
        <source>Sessions of</source>
        <translation>Sitzungen von</translation>
    </message>
    <message>
        <source>The chart shows the sessions of every contest, or of one</source>
        <translation>Das Diagramm zeigt die Sitzungen aller Contests oder eines</translation>
    </message>
    <message>
        <source>No sessions of this contest yet.</source>
        <translation>Noch keine Sitzungen dieses Contests.</translation>
    </message>
    <message>
        <source>The last session with talk: %1 of %2 spoken transmissions recognised (%3 %).</source>
        <translation>Die letzte Sitzung mit Sprechtaste: %1 von %2 gesprochenen Sendungen erkannt (%3 %).</translation>
    </message>
</context>
<context>
    <name>CContestWindow</name>
    <message>
        <source>espeak, American English</source>
        <translation>espeak, amerikanisches Englisch</translation>
    </message>
    <message>
        <source>espeak, British English</source>
        <translation>espeak, britisches Englisch</translation>
    </message>
    <message>
        <source>flite kal</source>
        <translation>flite kal</translation>
    </message>
    <message>
        <source>flite awb</source>
        <translation>flite awb</translation>
    </message>
    <message>
        <source>flite rms</source>
        <translation>flite rms</translation>
    </message>
    <message>
        <source>flite slt</source>
        <translation>flite slt</translation>
    </message>
    <message>
        <source>Session</source>
        <translation>Sitzung</translation>
    </message>
    <message>
        <source>Pileup</source>
        <translation>Pileup</translation>
    </message>
    <message>
        <source>Single caller</source>
        <translation>Einzelne Anrufer</translation>
    </message>
    <message>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <source>SSB</source>
        <translation>SSB</translation>
    </message>
    <message>
        <source>QSB</source>
        <translation>QSB</translation>
    </message>
    <message>
        <source>Drift</source>
        <translation>Drift</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>Rauschen</translation>
    </message>
    <message>
        <source> dB</source>
        <translation> dB</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source> /s</source>
        <translation> /s</translation>
    </message>
    <message>
        <source>&amp;QRM</source>
        <translation>&amp;QRM</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keines</translation>
    </message>
    <message>
        <source>a few</source>
        <translation>wenige</translation>
    </message>
    <message>
        <source>all</source>
        <translation>alle</translation>
    </message>
    <message>
        <source>&amp;My call</source>
        <translation>&amp;Mein Ruf</translation>
    </message>
    <message>
        <source>M&amp;ode</source>
        <translation>M&amp;odus</translation>
    </message>
    <message>
        <source>&amp;Length</source>
        <translation>&amp;Dauer</translation>
    </message>
    <message>
        <source>&amp;Activity</source>
        <translation>&amp;Aktivität</translation>
    </message>
    <message>
        <source>Mo&amp;nitor</source>
        <translation>Mith&amp;ören</translation>
    </message>
    <message>
        <source>&amp;Voice</source>
        <translation>&amp;Stimme</translation>
    </message>
    <message>
        <source>Stat&amp;ic (QRN)</source>
        <translation>Stat&amp;ik (QRN)</translation>
    </message>
    <message>
        <source>&amp;Flutter</source>
        <translation>&amp;Flattern</translation>
    </message>
    <message>
        <source>S&amp;trengths</source>
        <translation>S&amp;tärken</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Rufzeichen</translation>
    </message>
    <message>
        <source>Nr</source>
        <translation>Nr</translation>
    </message>
    <message>
        <source>&amp;Call</source>
        <translation>R&amp;uf</translation>
    </message>
    <message>
        <source>&amp;RST</source>
        <translation>&amp;RST</translation>
    </message>
    <message>
        <source>N&amp;r</source>
        <translation>N&amp;r</translation>
    </message>
    <message>
        <source>F1 CQ</source>
        <translation>F1 CQ</translation>
    </message>
    <message>
        <source>Call CQ: "CQ contest" and your call (F1)</source>
        <translation>CQ rufen: „CQ contest“ und Ihr Rufzeichen (F1)</translation>
    </message>
    <message>
        <source>F2 Exchange</source>
        <translation>F2 Austausch</translation>
    </message>
    <message>
        <source>Send the call typed, then "five nine" and your number (F2)</source>
        <translation>Das eingegebene Rufzeichen senden, dann „five nine“ und Ihre Nummer (F2)</translation>
    </message>
    <message>
        <source>F3 TU</source>
        <translation>F3 TU</translation>
    </message>
    <message>
        <source>Send "thank you" and your call (F3)</source>
        <translation>„thank you“ und Ihr Rufzeichen senden (F3)</translation>
    </message>
    <message>
        <source>F4 My call</source>
        <translation>F4 Mein Ruf</translation>
    </message>
    <message>
        <source>Send your own call (F4)</source>
        <translation>Ihr eigenes Rufzeichen senden (F4)</translation>
    </message>
    <message>
        <source>F5 His call</source>
        <translation>F5 Sein Ruf</translation>
    </message>
    <message>
        <source>Send the call typed alone (F5)</source>
        <translation>Nur das eingegebene Rufzeichen senden (F5)</translation>
    </message>
    <message>
        <source>F6 QSO B4</source>
        <translation>F6 QSO B4</translation>
    </message>
    <message>
        <source>Tell a station you worked already: "QSO before, thank you" (F6)</source>
        <translation>Einer schon gearbeiteten Station sagen: „QSO before, thank you“ (F6)</translation>
    </message>
    <message>
        <source>F7 QRZ?</source>
        <translation>F7 QRZ?</translation>
    </message>
    <message>
        <source>Ask who is calling: "QRZ?" and your call (F7)</source>
        <translation>Fragen, wer ruft: „QRZ?“ und Ihr Rufzeichen (F7)</translation>
    </message>
    <message>
        <source>F8 AGN?</source>
        <translation>F8 AGN?</translation>
    </message>
    <message>
        <source>Ask the station to repeat (F8)</source>
        <translation>Die Station um Wiederholung bitten (F8)</translation>
    </message>
    <message>
        <source>Set your call, then press Start, F1, or Enter on an empty call.</source>
        <translation>Rufzeichen eintragen, dann Start, F1 oder Enter bei leerem Rufzeichenfeld drücken.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>RST</source>
        <translation>RST</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>Urteil</translation>
    </message>
    <message>
        <source>Station sent</source>
        <translation>Station sendete</translation>
    </message>
    <message>
        <source>QSOs each 5 minutes</source>
        <translation>QSOs je 5 Minuten</translation>
    </message>
    <message>
        <source>QSOs</source>
        <translation>QSOs</translation>
    </message>
    <message>
        <source>Save log...</source>
        <translation>Log speichern...</translation>
    </message>
    <message>
        <source>Record my messages...</source>
        <translation>Ansagen aufnehmen...</translation>
    </message>
    <message>
        <source>Messages folder...</source>
        <translation>Ansagen-Ordner...</translation>
    </message>
    <message>
        <source>C&amp;ontest</source>
        <translation>C&amp;ontest</translation>
    </message>
    <message>
        <source>&amp;History</source>
        <translation>&amp;Geschichte</translation>
    </message>
    <message>
        <source>My call</source>
        <translation>Mein Rufzeichen</translation>
    </message>
    <message>
        <source>Your own call sign, sent in CQ, TU and My call (letters, digits and /)</source>
        <translation>Ihr eigenes Rufzeichen, gesendet in CQ, TU und Mein Ruf (Buchstaben, Ziffern und /)</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>How long the session runs, in minutes</source>
        <translation>Wie lange die Sitzung dauert, in Minuten</translation>
    </message>
    <message>
        <source>Activity</source>
        <translation>Aktivität</translation>
    </message>
    <message>
        <source>How many new callers come on average after each CQ or TU (1 to 9); Page Up and Page Down change it while the session runs</source>
        <translation>Wie viele neue Anrufer im Mittel nach jedem CQ oder TU kommen (1 bis 9); Bild auf und Bild ab ändern sie während der Sitzung</translation>
    </message>
    <message>
        <source>Callers off frequency, heard through the speech band</source>
        <translation>Anrufer neben der Frequenz, durch das Sprachband gehört</translation>
    </message>
    <message>
        <source>Callers fade</source>
        <translation>Anrufer mit Schwund</translation>
    </message>
    <message>
        <source>Callers drift in frequency</source>
        <translation>Anrufer driften in der Frequenz</translation>
    </message>
    <message>
        <source>Band noise under the callers</source>
        <translation>Bandrauschen unter den Anrufern</translation>
    </message>
    <message>
        <source>Monitor level</source>
        <translation>Mithörpegel</translation>
    </message>
    <message>
        <source>How loud you hear your own transmission, in dB; off for silence while you transmit</source>
        <translation>Wie laut Sie Ihre eigene Sendung hören, in dB; aus für Stille, während Sie senden</translation>
    </message>
    <message>
        <source>Operator voice</source>
        <translation>Stimme des Operators</translation>
    </message>
    <message>
        <source>The voice that speaks your messages where you have not recorded them</source>
        <translation>Die Stimme, die Ihre Ansagen spricht, wo Sie keine aufgenommen haben</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>Statik</translation>
    </message>
    <message>
        <source>Static crashes a second on average, bursts of noise that die away; off for none</source>
        <translation>Statische Krachstörungen je Sekunde im Mittel, abklingende Rauschstöße; aus für keine</translation>
    </message>
    <message>
        <source>QRM</source>
        <translation>QRM</translation>
    </message>
    <message>
        <source>A station running nearby, a little off frequency and weaker, working its own callers</source>
        <translation>Eine Station in der Nähe, etwas neben der Frequenz und schwächer, die ihre eigenen Anrufer arbeitet</translation>
    </message>
    <message>
        <source>Flutter</source>
        <translation>Flattern</translation>
    </message>
    <message>
        <source>Auroral flutter, a fast hollow fading, on a few callers or on all</source>
        <translation>Polarlicht-Flattern, ein schneller hohler Schwund, bei wenigen Anrufern oder bei allen</translation>
    </message>
    <message>
        <source>Strengths</source>
        <translation>Stärken</translation>
    </message>
    <message>
        <source>The callers' levels spread over this many dB, so some are weak; 0 for all alike</source>
        <translation>Die Pegel der Anrufer über so viele dB verteilt, so dass manche schwach sind; 0 für alle gleich</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Start the session with these settings, or stop it</source>
        <translation>Die Sitzung mit diesen Einstellungen starten oder beenden</translation>
    </message>
    <message>
        <source>Time left</source>
        <translation>Verbleibende Zeit</translation>
    </message>
    <message>
        <source>The time left in the session</source>
        <translation>Die verbleibende Zeit der Sitzung</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Punktzahl</translation>
    </message>
    <message>
        <source>QSOs, prefixes and score (verified after the session)</source>
        <translation>QSOs, Präfixe und Punktzahl (nach der Sitzung bestätigt)</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>QSOs an hour over the last 10 QSOs and the session</source>
        <translation>QSOs pro Stunde über die letzten 10 QSOs und die Sitzung</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>What the session is doing</source>
        <translation>Was die Sitzung gerade tut</translation>
    </message>
    <message>
        <source>The call you copy (letters, digits, / and ? for a part you missed); Enter sends what the QSO needs next, Space moves to Nr</source>
        <translation>Das Rufzeichen, das Sie aufnehmen (Buchstaben, Ziffern, / und ? für einen verpassten Teil); Enter sendet, was das QSO als Nächstes braucht, Leertaste geht zu Nr</translation>
    </message>
    <message>
        <source>The report you received (59)</source>
        <translation>Der empfangene Rapport (59)</translation>
    </message>
    <message>
        <source>The number you received; Enter logs the QSO and sends TU</source>
        <translation>Die empfangene Nummer; Enter loggt das QSO und sendet TU</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>Your QSOs: time, call, report, number; after the session each verdict and, for a wrong one, what the station really sent</source>
        <translation>Ihre QSOs: Zeit, Rufzeichen, Rapport, Nummer; nach der Sitzung jedes Urteil und bei einem falschen, was die Station wirklich sendete</translation>
    </message>
    <message>
        <source>QSO histogram</source>
        <translation>QSO-Histogramm</translation>
    </message>
    <message>
        <source>QSOs in each five minutes of the session</source>
        <translation>QSOs in jeden fünf Minuten der Sitzung</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Zusammenfassung</translation>
    </message>
    <message>
        <source>After the session: verified and raw score, rate, and the calls you busted</source>
        <translation>Nach der Sitzung: bestätigte und rohe Punktzahl, Rate und die falsch aufgenommenen Rufzeichen</translation>
    </message>
    <message>
        <source>Save log</source>
        <translation>Log speichern</translation>
    </message>
    <message>
        <source>Save the session's log as a Cabrillo or ADIF file (Ctrl+S)</source>
        <translation>Das Log der Sitzung als Cabrillo- oder ADIF-Datei speichern (Strg+S)</translation>
    </message>
    <message>
        <source>Record my messages</source>
        <translation>Meine Ansagen aufnehmen</translation>
    </message>
    <message>
        <source>Record every message of the keys in your own voice, as the call list is recorded</source>
        <translation>Jede Ansage der Tasten mit Ihrer eigenen Stimme aufnehmen, wie die Rufzeichenliste aufgenommen wird</translation>
    </message>
    <message>
        <source>Messages folder</source>
        <translation>Ordner der Ansagen</translation>
    </message>
    <message>
        <source>The folder your recorded messages are taken from and recorded into</source>
        <translation>Der Ordner, aus dem Ihre aufgenommenen Ansagen kommen und in den sie aufgenommen werden</translation>
    </message>
    <message>
        <source>Contest tabs</source>
        <translation>Contest-Reiter</translation>
    </message>
    <message>
        <source>The session, and the history of sessions</source>
        <translation>Die Sitzung und die Geschichte der Sitzungen</translation>
    </message>
    <message>
        <source>Stop the session before recording your messages.</source>
        <translation>Beenden Sie die Sitzung, bevor Sie Ihre Ansagen aufnehmen.</translation>
    </message>
    <message>
        <source>Set your call first: the messages say it.</source>
        <translation>Tragen Sie zuerst Ihr Rufzeichen ein: die Ansagen nennen es.</translation>
    </message>
    <message>
        <source>A pileup is playing: stop it before starting a contest.</source>
        <translation>Ein Pileup läuft: beenden Sie es, bevor Sie einen Contest starten.</translation>
    </message>
    <message>
        <source>The contest cannot start: %1</source>
        <translation>Der Contest kann nicht starten: %1</translation>
    </message>
    <message>
        <source>The sound device cannot play: %1</source>
        <translation>Das Tongerät kann nicht abspielen: %1</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Running: F1 or Enter calls CQ.</source>
        <translation>Läuft: F1 oder Enter ruft CQ.</translation>
    </message>
    <message>
        <source>Nothing recorded for %1: "Record my messages..." records it.</source>
        <translation>Für %1 ist nichts aufgenommen: „Meine Ansagen aufnehmen...“ nimmt es auf.</translation>
    </message>
    <message>
        <source>"+" logs a QSO with his call and number typed.</source>
        <translation>„+“ loggt ein QSO, wenn sein Rufzeichen und seine Nummer eingegeben sind.</translation>
    </message>
    <message>
        <source>RIT %1 Hz</source>
        <translation>RIT %1 Hz</translation>
    </message>
    <message>
        <source>Passband %1 to %2 Hz</source>
        <translation>Durchlassbereich %1 bis %2 Hz</translation>
    </message>
    <message>
        <source>Activity %1</source>
        <translation>Aktivität %1</translation>
    </message>
    <message>
        <source>Sending %1</source>
        <translation>Sende %1</translation>
    </message>
    <message>
        <source>In QSO with %1: Enter sends the exchange</source>
        <translation>Im QSO mit %1: Enter sendet den Austausch</translation>
    </message>
    <message>
        <source>In QSO with %1: waiting for his number</source>
        <translation>Im QSO mit %1: warte auf seine Nummer</translation>
    </message>
    <message numerus="yes">
        <source>%n calling</source>
        <translation>
            <numerusform>%n ruft</numerusform>
            <numerusform>%n rufen</numerusform>
        </translation>
    </message>
    <message>
        <source>Listening: F1 or Enter on an empty call calls CQ</source>
        <translation>Hören: F1 oder Enter bei leerem Rufzeichenfeld ruft CQ</translation>
    </message>
    <message>
        <source>QSOs %1   Prefixes %2   Score %3</source>
        <translation>QSOs %1   Präfixe %2   Punkte %3</translation>
    </message>
    <message>
        <source>Rate: last 10 %1/h, session %2/h</source>
        <translation>Rate: letzte 10 %1/h, Sitzung %2/h</translation>
    </message>
    <message>
        <source>QSOs %1   Verified %2   Prefixes %3   Score %4</source>
        <translation>QSOs %1   Bestätigt %2   Präfixe %3   Punkte %4</translation>
    </message>
    <message>
        <source>Verified score %1</source>
        <translation>Bestätigte Punktzahl %1</translation>
    </message>
    <message>
        <source>raw %1</source>
        <translation>roh %1</translation>
    </message>
    <message>
        <source>%1 QSOs: %2 verified, %3 not in the station's log, %4 wrong number, %5 wrong report, %6 dupes; %7 prefixes</source>
        <translation>%1 QSOs: %2 bestätigt, %3 nicht im Log der Station, %4 falsche Nummer, %5 falscher Rapport, %6 doppelt; %7 Präfixe</translation>
    </message>
    <message>
        <source>Rate %1 QSOs an hour (last 10: %2)</source>
        <translation>Rate %1 QSOs pro Stunde (letzte 10: %2)</translation>
    </message>
    <message>
        <source>Busted:</source>
        <translation>Falsch aufgenommen:</translation>
    </message>
    <message>
        <source>%1 blocks came late.</source>
        <translation>%1 Blöcke kamen zu spät.</translation>
    </message>
    <message>
        <source>Session over: %1 QSOs, %2 verified.</source>
        <translation>Sitzung vorbei: %1 QSOs, %2 bestätigt.</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>%1 übrig</translation>
    </message>
    <message>
        <source>Not running; a session lasts %1</source>
        <translation>Keine Sitzung; eine Sitzung dauert %1</translation>
    </message>
    <message>
        <source>Logged %1 %2: dupe, worked before</source>
        <translation>%1 %2 geloggt: Dupe, schon gearbeitet</translation>
    </message>
    <message>
        <source>Logged %1 %2</source>
        <translation>%1 %2 geloggt</translation>
    </message>
    <message>
        <source>Session over. Verified score %1, raw %2. %3 QSOs: %4 verified, %5 dupes, %6 busted.</source>
        <translation>Sitzung vorbei. Bestätigte Punkte %1, roh %2. %3 QSOs: %4 bestätigt, %5 Dupes, %6 falsch aufgenommen.</translation>
    </message>
    <message>
        <source>%1 - score %2 (%3 of %4 QSOs verified)</source>
        <translation>%1 - Punktzahl %2 (%3 von %4 QSOs bestätigt)</translation>
    </message>
    <message>
        <source>The session could not be recorded: %1</source>
        <translation>Die Sitzung konnte nicht festgehalten werden: %1</translation>
    </message>
    <message>
        <source>Cabrillo logs (*.log *.cbr);;ADIF logs (*.adi *.adif);;All files (*)</source>
        <translation>Cabrillo-Logs (*.log *.cbr);;ADIF-Logs (*.adi *.adif);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The log was not saved: %1</source>
        <translation>Das Log wurde nicht gespeichert: %1</translation>
    </message>
    <message>
        <source>Log saved as %1</source>
        <translation>Log gespeichert als %1</translation>
    </message>
    <message>
        <source>Messages from %1</source>
        <translation>Ansagen aus %1</translation>
    </message>
    <message>
        <source>call folder</source>
        <translation>Ruf-Ordner</translation>
    </message>
    <message>
        <source>contest calls</source>
        <translation>Contest-Rufzeichen</translation>
    </message>
    <message>
        <source>Call hi&amp;story...</source>
        <translation>Ruf&amp;historie...</translation>
    </message>
    <message>
        <source>Check &amp;partial</source>
        <translation>&amp;Teilrufe prüfen</translation>
    </message>
    <message>
        <source>Fill from history</source>
        <translation>Aus Historie füllen</translation>
    </message>
    <message>
        <source>Dupe &amp;warning</source>
        <translation>&amp;Dupe-Warnung</translation>
    </message>
    <message>
        <source>Con&amp;test</source>
        <translation>&amp;Contest</translation>
    </message>
    <message>
        <source>&amp;Exchange</source>
        <translation>&amp;Austausch</translation>
    </message>
    <message>
        <source>Ho&amp;ur</source>
        <translation>&amp;Stunde</translation>
    </message>
    <message>
        <source>Stat&amp;ions</source>
        <translation>Stat&amp;ionen</translation>
    </message>
    <message>
        <source>Contest</source>
        <translation>Contest</translation>
    </message>
    <message>
        <source>The contest worked: its exchange, its log columns and its score</source>
        <translation>Der gearbeitete Contest: sein Austausch, seine Log-Spalten und seine Wertung</translation>
    </message>
    <message>
        <source>Exchange</source>
        <translation>Austausch</translation>
    </message>
    <message>
        <source>What you send beside the report and your number, as you type it ("14", "OH", "MIKE OH", "A 72 CT"); empty: drawn as any station's like yours</source>
        <translation>Was Sie neben Rapport und Nummer senden, so wie Sie es tippen ("14", "OH", "MIKE OH", "A 72 CT"); leer: wie bei jeder Station Ihrer Art gezogen</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Stunde</translation>
    </message>
    <message>
        <source>The contest's hour at the start, 0 to 47: each station's number is its QSO count so far</source>
        <translation>Die Stunde des Contests beim Start, 0 bis 47: die Nummer jeder Station ist ihre bisherige QSO-Zahl</translation>
    </message>
    <message>
        <source>Stations</source>
        <translation>Stationen</translation>
    </message>
    <message>
        <source>Who calls: the call folder's calls, or the calls active in contests (MASTER.SCP, placed by the country file)</source>
        <translation>Wer ruft: die Rufzeichen des Ruf-Ordners oder die in Contests aktiven Rufzeichen (MASTER.SCP, über die Länderdatei zugeordnet)</translation>
    </message>
    <message>
        <source>Call history</source>
        <translation>Rufhistorie</translation>
    </message>
    <message>
        <source>A call history file: the stations in it send its values, and Fill from history takes them</source>
        <translation>Eine Rufhistorie-Datei: die Stationen darin senden ihre Werte, und „Aus Historie füllen“ übernimmt sie</translation>
    </message>
    <message>
        <source>Check partial</source>
        <translation>Teilrufe prüfen</translation>
    </message>
    <message>
        <source>As you type a call, the known calls that hold it</source>
        <translation>Beim Tippen eines Rufzeichens die bekannten Rufzeichen, die es enthalten</translation>
    </message>
    <message>
        <source>The exchange filled from the call history for the call typed</source>
        <translation>Der Austausch aus der Rufhistorie für das getippte Rufzeichen</translation>
    </message>
    <message>
        <source>Dupe warning</source>
        <translation>Dupe-Warnung</translation>
    </message>
    <message>
        <source>DUPE and the earlier QSO when the call typed was worked before</source>
        <translation>DUPE und das frühere QSO, wenn das getippte Rufzeichen schon gearbeitet wurde</translation>
    </message>
    <message>
        <source>History: %1</source>
        <translation>Historie: %1</translation>
    </message>
    <message>
        <source>Call history file</source>
        <translation>Rufhistorie-Datei</translation>
    </message>
    <message>
        <source>Call history files (*.txt *.csv);;All files (*)</source>
        <translation>Rufhistorie-Dateien (*.txt *.csv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The call history cannot be used: %1</source>
        <translation>Die Rufhistorie ist nicht verwendbar: %1</translation>
    </message>
    <message>
        <source>Contest and aids</source>
        <translation>Contest und Hilfen</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>Zone</translation>
    </message>
    <message>
        <source>ITU zone</source>
        <translation>ITU-Zone</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Staat</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Leistung</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Prec</source>
        <translation>Kat.</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Section</source>
        <translation>Sektion</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Klasse</translation>
    </message>
    <message>
        <source>DOK</source>
        <translation>DOK</translation>
    </message>
    <message>
        <source>Society</source>
        <translation>Verband</translation>
    </message>
    <message>
        <source>The %1 you received</source>
        <translation>Empfangen: %1</translation>
    </message>
    <message>
        <source>His whole exchange, in any order: number and precedence, check and section ("123A 72 CT")</source>
        <translation>Sein ganzer Austausch in beliebiger Reihenfolge: Nummer und Kategorie, Check und Sektion ("123A 72 CT")</translation>
    </message>
    <message>
        <source>Aids</source>
        <translation>Hilfen</translation>
    </message>
    <message>
        <source>The known calls holding what you typed, and DUPE with the earlier QSO</source>
        <translation>Die bekannten Rufzeichen mit dem Getippten, und DUPE mit dem früheren QSO</translation>
    </message>
    <message>
        <source>DUPE: %1 worked at %2:%3 (%4)</source>
        <translation>DUPE: %1 gearbeitet um %2:%3 (%4)</translation>
    </message>
    <message>
        <source>Check: %1</source>
        <translation>Prüfen: %1</translation>
    </message>
    <message>
        <source>Your exchange does not fit the contest: %1</source>
        <translation>Ihr Austausch passt nicht zum Contest: %1</translation>
    </message>
    <message>
        <source>The band and its signals; the wheel or Left and Right tune, Page Up and Page Down tune in big steps, Ctrl with Left or Right jumps to the next signal, Space says where you are; from the call field Alt with these keys, Alt+Up and Alt+Down for the next signal, Alt+B says where you are, and a frequency typed then Enter tunes there</source>
        <translation>Das Band und seine Signale; das Mausrad oder links und rechts stimmen ab, Bild auf und Bild ab in großen Schritten, Strg mit links oder rechts springt zum nächsten Signal, die Leertaste sagt, wo Sie sind; aus dem Rufzeichenfeld Alt mit diesen Tasten, Alt+Auf und Alt+Ab für das nächste Signal, Alt+B sagt, wo Sie sind, und eine eingetippte Frequenz mit Enter stimmt dorthin ab</translation>
    </message>
    <message>
        <source>No run frequency to return to.</source>
        <translation>Keine Run-Frequenz, zu der es zurückgeht.</translation>
    </message>
    <message>
        <source>Not tuned: %1</source>
        <translation>Nicht abgestimmt: %1</translation>
    </message>
    <message>
        <source>Search and pounce</source>
        <translation>Search and Pounce</translation>
    </message>
    <message>
        <source>Run and pounce</source>
        <translation>Run und Pounce</translation>
    </message>
    <message>
        <source>Pileup: new callers after each CQ and TU join those still calling; Single caller: one new caller after each QSO; Search and pounce: stations run across the band, tune to one and call him; Run and pounce: run on your frequency and tune away to the band's runners</source>
        <translation>Pileup: nach jedem CQ und TU kommen neue Anrufer zu denen, die noch rufen; Einzelne Anrufer: ein neuer Anrufer nach jedem QSO; Search and Pounce: Stationen machen über das Band verteilt Betrieb, stimmen Sie auf eine ab und rufen Sie sie an; Run und Pounce: Betrieb auf Ihrer Frequenz, und zu den Stationen des Bandes abstimmen</translation>
    </message>
</context>
<context>
    <name>CCopyHistoryView</name>
    <message>
        <source>Last sessions</source>
        <translation>Letzte Sitzungen</translation>
    </message>
    <message>
        <source>Accuracy %</source>
        <translation>Genauigkeit %</translation>
    </message>
    <message>
        <source>Correct/min</source>
        <translation>Richtig/min</translation>
    </message>
    <message>
        <source>Session</source>
        <translation>Sitzung</translation>
    </message>
    <message>
        <source>Chart of the last sessions</source>
        <translation>Diagramm der letzten Sitzungen</translation>
    </message>
    <message>
        <source>Misheard most, over all sessions:</source>
        <translation>Am häufigsten verhört, über alle Sitzungen:</translation>
    </message>
    <message>
        <source>Each character you heard as another, what was sent and what you copied, most often first; (missing) is a character left out, (extra) one added</source>
        <translation>Jedes Zeichen, das Sie als ein anderes gehört haben, was gesendet und was mitgeschrieben wurde, das häufigste zuerst; (fehlt) ist ein ausgelassenes Zeichen, (zusätzlich) ein hinzugefügtes</translation>
    </message>
    <message>
        <source>Misheard most, over all sessions</source>
        <translation>Am häufigsten verhört, über alle Sitzungen</translation>
    </message>
    <message>
        <source>Played</source>
        <translation>Gesendet</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Mitgeschrieben</translation>
    </message>
    <message>
        <source>Times</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>No sessions yet.</source>
        <translation>Noch keine Sitzungen.</translation>
    </message>
    <message>
        <source>The last %1, oldest first: accuracy %2 percent; correct calls per minute %3.</source>
        <translation>Die letzten %1, die älteste zuerst: Genauigkeit %2 Prozent; richtige Rufzeichen pro Minute %3.</translation>
    </message>
    <message>
        <source>session</source>
        <translation>Sitzung</translation>
    </message>
    <message>
        <source>%1 sessions</source>
        <translation>%1 Sitzungen</translation>
    </message>
    <message>
        <source>(extra)</source>
        <translation>(zusätzlich)</translation>
    </message>
    <message>
        <source>(missing)</source>
        <translation>(fehlt)</translation>
    </message>
    <message numerus="yes">
        <source>%n session(s).</source>
        <translation>
            <numerusform>%n Sitzung.</numerusform>
            <numerusform>%n Sitzungen.</numerusform>
        </translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>... und %1 weitere</translation>
    </message>
</context>
<context>
    <name>CCopySheet</name>
    <message>
        <source>Copy sheet</source>
        <translation>Mitschrift</translation>
    </message>
    <message>
        <source>Start a pileup, then type each call you copy and press Enter.</source>
        <translation>Starten Sie ein Pile-up, tippen Sie jedes mitgeschriebene Rufzeichen und drücken Sie die Eingabetaste.</translation>
    </message>
    <message>
        <source>Call copied</source>
        <translation>Mitgeschriebenes Rufzeichen</translation>
    </message>
    <message>
        <source>Show each verdict at once</source>
        <translation>Jede Bewertung sofort zeigen</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Einträge</translation>
    </message>
    <message>
        <source>Missed and misheard</source>
        <translation>Verpasst und verhört</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>Mits&amp;chrift</translation>
    </message>
    <message>
        <source>&amp;History</source>
        <translation>&amp;Historie</translation>
    </message>
    <message>
        <source>Type a call you copied (letters, digits and /): Enter enters it</source>
        <translation>Ein mitgeschriebenes Rufzeichen tippen (Buchstaben, Ziffern und /): die Eingabetaste trägt es ein</translation>
    </message>
    <message>
        <source>Show each entry's verdict (correct, busted, dupe or phantom) as it is made</source>
        <translation>Die Bewertung jedes Eintrags (richtig, falsch, doppelt oder Phantom) zeigen, sobald sie feststeht</translation>
    </message>
    <message>
        <source>Your entries of this run, in the order you made them</source>
        <translation>Ihre Einträge dieses Durchgangs, in der Reihenfolge der Eingabe</translation>
    </message>
    <message>
        <source>Your entries with their verdicts, shown at Stop</source>
        <translation>Ihre Einträge mit ihren Bewertungen, bei Stopp gezeigt</translation>
    </message>
    <message>
        <source>The calls heard that you did not copy, and the characters you misheard, shown at Stop</source>
        <translation>Die gehörten Rufzeichen, die Sie nicht mitgeschrieben haben, und die verhörten Zeichen, bei Stopp gezeigt</translation>
    </message>
    <message>
        <source>The run's result, shown at Stop</source>
        <translation>Das Ergebnis des Durchgangs, bei Stopp gezeigt</translation>
    </message>
    <message>
        <source>Entries with their verdicts</source>
        <translation>Einträge mit ihren Bewertungen</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Copying: type each call you hear and press Enter.</source>
        <translation>Mitschrift läuft: tippen Sie jedes gehörte Rufzeichen und drücken Sie die Eingabetaste.</translation>
    </message>
    <message>
        <source>Nothing was copied in this run: no session recorded.</source>
        <translation>In diesem Durchgang wurde nichts mitgeschrieben: keine Sitzung aufgezeichnet.</translation>
    </message>
    <message>
        <source>Session recorded in the history.</source>
        <translation>Sitzung in der Historie aufgezeichnet.</translation>
    </message>
    <message>
        <source>The session could not be recorded: %1</source>
        <translation>Die Sitzung konnte nicht aufgezeichnet werden: %1</translation>
    </message>
    <message>
        <source>Nothing was copied</source>
        <translation>Nichts mitgeschrieben</translation>
    </message>
    <message>
        <source>Accuracy %1%</source>
        <translation>Genauigkeit %1%</translation>
    </message>
    <message>
        <source>%1 correct, %2 busted, %3 phantom, %4 dupes in %5 entries</source>
        <translation>%1 richtig, %2 falsch, %3 Phantom, %4 doppelt in %5 Einträgen</translation>
    </message>
    <message>
        <source>Calls heard: %1, of them missed: %2</source>
        <translation>Gehörte Rufzeichen: %1, davon verpasst: %2</translation>
    </message>
    <message>
        <source>Taken but cut off by Stop before they were heard: %1 (not counted)</source>
        <translation>Ausgewählt, aber von Stopp abgeschnitten, bevor sie zu hören waren: %1 (nicht gezählt)</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Notiert</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>Bewertung</translation>
    </message>
    <message>
        <source>Played</source>
        <translation>Gesendet</translation>
    </message>
    <message>
        <source>Missed:</source>
        <translation>Verpasst:</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Misheard:</source>
        <translation>Verhört:</translation>
    </message>
    <message>
        <source>Copy sheet - nothing copied</source>
        <translation>Mitschrift - nichts mitgeschrieben</translation>
    </message>
    <message>
        <source>Copy sheet - accuracy %1% (%2 of %3 played copied)</source>
        <translation>Mitschrift - Genauigkeit %1% (%2 von %3 gesendeten mitgeschrieben)</translation>
    </message>
    <message>
        <source>Copy &amp;sheet...</source>
        <translation>&amp;Mitschrift...</translation>
    </message>
</context>
<context>
    <name>CKeysWindow</name>
    <message>
        <source>Window</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Tasten</translation>
    </message>
    <message>
        <source>What they do</source>
        <translation>Was sie tun</translation>
    </message>
    <message>
        <source>Keys of every window</source>
        <translation>Die Tasten aller Fenster</translation>
    </message>
    <message>
        <source>&amp;Keys...</source>
        <translation>Tasten&amp;hilfe...</translation>
    </message>
    <message>
        <source>Voxhive Keys</source>
        <translation>Voxhive-Tasten</translation>
    </message>
</context>
<context>
    <name>CListRecorder</name>
    <message>
        <source>the take cannot be read</source>
        <translation>die Aufnahme kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>the take is not 16-bit mono at 11025 Hz</source>
        <translation>die Aufnahme ist nicht 16 Bit mono mit 11025 Hz</translation>
    </message>
    <message>
        <source>Record a call list</source>
        <translation>Rufzeichenliste aufnehmen</translation>
    </message>
    <message>
        <source>Call lists (*.txt *.scp *.lst);;All files (*)</source>
        <translation>Rufzeichenlisten (*.txt *.scp *.lst);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>1 line is not a call sign and left out:
</source>
        <translation>1 Zeile ist kein Rufzeichen und wird ausgelassen:
</translation>
    </message>
    <message>
        <source>%1 lines are not a call sign and left out:
</source>
        <translation>%1 Zeilen sind kein Rufzeichen und werden ausgelassen:
</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>... und %1 weitere</translation>
    </message>
    <message>
        <source>The call list %1 holds no call sign.</source>
        <translation>Die Rufzeichenliste %1 enthält kein Rufzeichen.</translation>
    </message>
    <message>
        <source>The call list is done</source>
        <translation>Die Rufzeichenliste ist fertig</translation>
    </message>
    <message>
        <source>The messages folder %1 cannot be made: %2.</source>
        <translation>Der Ordner für die Ansagen %1 kann nicht angelegt werden: %2.</translation>
    </message>
    <message>
        <source>The messages folder %1 cannot be made.</source>
        <translation>Der Ordner für die Ansagen %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Your messages are done</source>
        <translation>Ihre Ansagen sind fertig</translation>
    </message>
    <message>
        <source>%1: %2 saved, %3 skipped.</source>
        <translation>%1: %2 gespeichert, %3 übersprungen.</translation>
    </message>
    <message>
        <source>Say %1, %2</source>
        <translation>Sprechen Sie %1, %2</translation>
    </message>
    <message>
        <source>The take of %1 was not saved: %2.</source>
        <translation>Die Aufnahme von %1 wurde nicht gespeichert: %2.</translation>
    </message>
    <message>
        <source>The take of %1 holds no sound and was not saved. Hold Space, say the call, then let go.</source>
        <translation>Die Aufnahme von %1 enthält keinen Ton und wurde nicht gespeichert. Halten Sie die Leertaste, sprechen Sie das Rufzeichen und lassen Sie dann los.</translation>
    </message>
    <message>
        <source>Nothing louder than the background was heard in the take of %1; it was not saved. Hold Space, say the call, then let go.</source>
        <translation>In der Aufnahme von %1 war nichts lauter als der Hintergrund; sie wurde nicht gespeichert. Halten Sie die Leertaste, sprechen Sie das Rufzeichen und lassen Sie dann los.</translation>
    </message>
    <message>
        <source>%1 is there already. Replace it with the new take?</source>
        <translation>%1 gibt es schon. Durch die neue Aufnahme ersetzen?</translation>
    </message>
    <message>
        <source>The take of %1 was not saved: %2</source>
        <translation>Die Aufnahme von %1 wurde nicht gespeichert: %2</translation>
    </message>
    <message>
        <source>Record a call &amp;list...</source>
        <translation>Rufzeichen&amp;liste aufnehmen...</translation>
    </message>
    <message>
        <source>Leave the call &amp;list</source>
        <translation>Rufzeichen&amp;liste verlassen</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
</context>
<context>
    <name>CMainWindowAccess</name>
    <message>
        <source>Start pileup</source>
        <translation>Pile-up starten</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Record (hold Space)</source>
        <translation>Aufnahme (Leertaste halten)</translation>
    </message>
    <message>
        <source>Play (Tab)</source>
        <translation>Abspielen (Tab)</translation>
    </message>
    <message>
        <source>Save (Enter)</source>
        <translation>Speichern (Eingabetaste)</translation>
    </message>
    <message>
        <source>Delete call file</source>
        <translation>Rufzeichendatei löschen</translation>
    </message>
    <message>
        <source>Call name</source>
        <translation>Name der Rufzeichendatei</translation>
    </message>
    <message>
        <source>Calls played</source>
        <translation>Gesendete Rufzeichen</translation>
    </message>
    <message>
        <source>Call list</source>
        <translation>Rufzeichenliste</translation>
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
        <source>&amp;SSB</source>
        <translation>&amp;SSB</translation>
    </message>
    <message>
        <source>&amp;QSB</source>
        <translation>&amp;QSB</translation>
    </message>
    <message>
        <source>&amp;Drift</source>
        <translation>&amp;Drift</translation>
    </message>
    <message>
        <source>&amp;Noise</source>
        <translation>&amp;Bandrauschen</translation>
    </message>
    <message>
        <source>L&amp;oop</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Lo&amp;g</source>
        <translation>Lo&amp;g</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>More stations</source>
        <translation>Mehr Stationen</translation>
    </message>
    <message>
        <source>Fewer stations</source>
        <translation>Weniger Stationen</translation>
    </message>
    <message>
        <source>Stations</source>
        <translation>Stationen</translation>
    </message>
    <message>
        <source>S&amp;tart</source>
        <translation>S&amp;tarten</translation>
    </message>
    <message>
        <source>Sto&amp;p</source>
        <translation>Sto&amp;ppen</translation>
    </message>
    <message>
        <source>St&amp;ations</source>
        <translation>St&amp;ationen</translation>
    </message>
    <message>
        <source>Read the &amp;log</source>
        <translation>&amp;Log lesen</translation>
    </message>
    <message>
        <source>D&amp;elete the call file named</source>
        <translation>Genannte Rufzeichendatei lösch&amp;en</translation>
    </message>
    <message>
        <source>Pileup started, %1 %2</source>
        <translation>Pile-up gestartet, %1 %2</translation>
    </message>
    <message>
        <source>station</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>stations</source>
        <translation>Stationen</translation>
    </message>
    <message>
        <source>Pileup stopped: %1 %2 played</source>
        <translation>Pile-up gestoppt: %1 %2 gesendet</translation>
    </message>
    <message>
        <source>call</source>
        <translation>Rufzeichen</translation>
    </message>
    <message>
        <source>calls</source>
        <translation>Rufzeichen</translation>
    </message>
    <message>
        <source>&amp;Pileup</source>
        <translation>&amp;Pile-up</translation>
    </message>
</context>
<context>
    <name>CReceiver</name>
    <message>
        <source>&amp;Receiver...</source>
        <translation>&amp;Empfänger...</translation>
    </message>
    <message>
        <source>The receiver settings could not be read (%1). The receiver starts at its defaults.</source>
        <translation>Die Empfängereinstellungen konnten nicht gelesen werden (%1). Der Empfänger startet mit den Grundeinstellungen.</translation>
    </message>
    <message>
        <source>Defaults in use: %1</source>
        <translation>Grundeinstellungen in Gebrauch: %1</translation>
    </message>
    <message>
        <source>Not saved: %1</source>
        <translation>Nicht gespeichert: %1</translation>
    </message>
</context>
<context>
    <name>CReceiverWindow</name>
    <message>
        <source>Receiver</source>
        <translation>Empfänger</translation>
    </message>
    <message>
        <source>&amp;Zero</source>
        <translation>&amp;Zurücksetzen</translation>
    </message>
    <message>
        <source>&amp;Hiss</source>
        <translation>Rausc&amp;hen</translation>
    </message>
    <message>
        <source>&amp;Filter</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>low</source>
        <translation>untere</translation>
    </message>
    <message>
        <source>high</source>
        <translation>obere</translation>
    </message>
    <message>
        <source>The filter's %1 edge goes from %2 to %3 Hz: %4 Hz was set to %5 Hz.</source>
        <translation>Die %1 Filterflanke reicht von %2 bis %3 Hz: %4 Hz wurde auf %5 Hz gesetzt.</translation>
    </message>
    <message>
        <source>&amp;AGC</source>
        <translation>&amp;AGC</translation>
    </message>
    <message>
        <source>RIT moves everything you hear by its value: plus raises the pitch, minus lowers it. A caller 300 Hz high comes right at RIT -300. Wheel or arrow keys: 10 Hz; Page Up and Page Down: 100 Hz.
Hiss is set in dB to the noise level measured at start-up.</source>
        <translation>Die RIT verschiebt alles, was Sie hören, um ihren Wert: plus hebt die Tonhöhe, minus senkt sie. Ein Anrufer 300 Hz zu hoch liegt bei RIT -300 richtig. Mausrad oder Pfeiltasten: 10 Hz; Bild auf und Bild ab: 100 Hz.
Das Rauschen wird in dB zum beim Start gemessenen Rauschpegel eingestellt.</translation>
    </message>
    <message>
        <source>&amp;RIT</source>
        <translation>&amp;RIT</translation>
    </message>
    <message>
        <source>AF &amp;gain</source>
        <translation>NF-Verstärkun&amp;g</translation>
    </message>
    <message>
        <source>to</source>
        <translation>bis</translation>
    </message>
    <message>
        <source>Clarifier: shifts all you hear. Wheel or arrow keys: 10 Hz; Page Up and Page Down: 100 Hz</source>
        <translation>Clarifier: verschiebt alles, was Sie hören. Mausrad oder Pfeiltasten: 10 Hz; Bild auf und Bild ab: 100 Hz</translation>
    </message>
    <message>
        <source>Set the RIT back to 0 Hz: Alt+Z</source>
        <translation>RIT auf 0 Hz zurücksetzen: Alt+Z</translation>
    </message>
    <message>
        <source>Audio gain, -30 to +12 dB; loud sound is limited softly: Alt+G</source>
        <translation>NF-Verstärkung, -30 bis +12 dB; lauter Ton wird weich begrenzt: Alt+G</translation>
    </message>
    <message>
        <source>A steady receiver hiss under the calls: Alt+H</source>
        <translation>Ein gleichmäßiges Empfängerrauschen unter den Anrufen: Alt+H</translation>
    </message>
    <message>
        <source>The hiss level in dB to the noise level measured at start-up</source>
        <translation>Der Rauschpegel in dB zum beim Start gemessenen Rauschpegel</translation>
    </message>
    <message>
        <source>The receiver's passband, after the RIT: Alt+F</source>
        <translation>Der Durchlassbereich des Empfängers, nach der RIT: Alt+F</translation>
    </message>
    <message>
        <source>The passband's low edge, 100 to 500 Hz</source>
        <translation>Die untere Flanke des Durchlassbereichs, 100 bis 500 Hz</translation>
    </message>
    <message>
        <source>The passband's high edge, 1800 to 3200 Hz</source>
        <translation>Die obere Flanke des Durchlassbereichs, 1800 bis 3200 Hz</translation>
    </message>
    <message>
        <source>Automatic gain control: a loud caller pulls the noise down, and it comes back after him: Alt+A</source>
        <translation>Automatische Verstärkungsregelung: ein lauter Anrufer drückt das Rauschen herunter, nach ihm kommt es zurück: Alt+A</translation>
    </message>
    <message>
        <source>How slowly the AGC lets the gain back up, 200 to 2000 ms</source>
        <translation>Wie langsam die AGC die Verstärkung wieder hochregelt, 200 bis 2000 ms</translation>
    </message>
    <message>
        <source>RIT</source>
        <translation>RIT</translation>
    </message>
    <message>
        <source>AF gain</source>
        <translation>NF-Verstärkung</translation>
    </message>
    <message>
        <source>Hiss level</source>
        <translation>Rauschpegel</translation>
    </message>
    <message>
        <source>Filter low edge</source>
        <translation>Untere Filterflanke</translation>
    </message>
    <message>
        <source>Filter high edge</source>
        <translation>Obere Filterflanke</translation>
    </message>
    <message>
        <source>AGC release</source>
        <translation>AGC-Abfallzeit</translation>
    </message>
    <message>
        <source>Zero the RIT</source>
        <translation>RIT auf null</translation>
    </message>
</context>
<context>
    <name>CReviewPanel</name>
    <message>
        <source>The run to review: the last one, or one kept from before</source>
        <translation>Der Durchgang zum Nachhören: der letzte oder ein früher aufbewahrter</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Rufzeichen</translation>
    </message>
    <message>
        <source>At</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Ablage</translation>
    </message>
    <message>
        <source>Drift</source>
        <translation>Drift</translation>
    </message>
    <message>
        <source>Fading</source>
        <translation>Fading</translation>
    </message>
    <message>
        <source>Calls of the last run</source>
        <translation>Rufzeichen des letzten Durchgangs</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Play as it sat in the &amp;mix</source>
        <translation>So abspielen, wie es im &amp;Mix lag</translation>
    </message>
    <message>
        <source>Play the whole mix around the call, a second either side: Alt+M</source>
        <translation>Den ganzen Mix um das Rufzeichen abspielen, eine Sekunde davor und danach: Alt+M</translation>
    </message>
    <message>
        <source>Every call of the last run, in the log's order, with its character; Enter plays the call of the row</source>
        <translation>Jedes Rufzeichen des letzten Durchgangs, in der Reihenfolge des Logs, mit seinen Eigenschaften; die Eingabetaste spielt das Rufzeichen der Zeile</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Play call %1 alone, as that station sent it</source>
        <translation>Rufzeichen %1 allein abspielen, wie die Station es gesendet hat</translation>
    </message>
    <message>
        <source>Play %1 %2</source>
        <translation>%1 %2 abspielen</translation>
    </message>
</context>
<context>
    <name>CRunReviewer</name>
    <message>
        <source>&amp;Review run...</source>
        <translation>&amp;Durchgang nachhören...</translation>
    </message>
    <message>
        <source>Save r&amp;un...</source>
        <translation>Durchgang &amp;speichern...</translation>
    </message>
    <message>
        <source>The mix of the last run is kept for hearing calls in it: at most its last %1 minutes (about %2 MB).</source>
        <translation>Der Mix des letzten Durchgangs wird zum Nachhören aufbewahrt: höchstens seine letzten %1 Minuten (etwa %2 MB).</translation>
    </message>
    <message>
        <source>This run was longer: its first %1 s are no longer kept.</source>
        <translation>Dieser Durchgang war länger: seine ersten %1 s sind nicht mehr aufbewahrt.</translation>
    </message>
    <message>
        <source>Review run</source>
        <translation>Durchgang nachhören</translation>
    </message>
    <message>
        <source>Cannot open that run: %1</source>
        <translation>Dieser Durchgang kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>A kept run, from %1: its calls are played from its folder.</source>
        <translation>Ein aufbewahrter Durchgang aus %1: seine Rufzeichen werden aus seinem Ordner gespielt.</translation>
    </message>
    <message>
        <source>No run yet: start a pileup, then stop it.</source>
        <translation>Noch kein Durchgang: starten Sie ein Pile-up und stoppen Sie es dann.</translation>
    </message>
    <message>
        <source>%1, %2:%3, %4 stations</source>
        <translation>%1, %2:%3, %4 Stationen</translation>
    </message>
    <message>
        <source>, accuracy %1%</source>
        <translation>, Genauigkeit %1%</translation>
    </message>
    <message>
        <source>The last run of this start</source>
        <translation>Der letzte Durchgang seit dem Programmstart</translation>
    </message>
    <message>
        <source>The run could not be kept on disk: %1</source>
        <translation>Der Durchgang konnte nicht auf der Platte aufbewahrt werden: %1</translation>
    </message>
    <message>
        <source>Playing %1 %2%3</source>
        <translation>Spielt %1 %2%3</translation>
    </message>
    <message>
        <source> in the mix</source>
        <translation> im Mix</translation>
    </message>
    <message>
        <source>Cannot play: %1</source>
        <translation>Abspielen nicht möglich: %1</translation>
    </message>
    <message>
        <source>Stop the pileup before saving the run.</source>
        <translation>Stoppen Sie das Pile-up, bevor Sie den Durchgang speichern.</translation>
    </message>
    <message>
        <source>Save run: choose a folder</source>
        <translation>Durchgang speichern: Ordner wählen</translation>
    </message>
    <message>
        <source>The run could not be saved:
%1</source>
        <translation>Der Durchgang konnte nicht gespeichert werden:
%1</translation>
    </message>
    <message>
        <source>The run was saved in
%1</source>
        <translation>Der Durchgang wurde gespeichert in
%1</translation>
    </message>
    <message>
        <source>&amp;Open folder</source>
        <translation>Ordner ö&amp;ffnen</translation>
    </message>
</context>
<context>
    <name>CSampleCallsDlg</name>
    <message>
        <source>Making %1 sample calls in
%2</source>
        <translation>Erzeuge %1 Beispiel-Rufzeichen in
%2</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Stop making sample calls; those made so far are kept: Escape</source>
        <translation>Erzeugen der Beispiel-Rufzeichen beenden; die bisher erzeugten bleiben: Escape</translation>
    </message>
    <message>
        <source>Sample calls made</source>
        <translation>Erzeugte Beispiel-Rufzeichen</translation>
    </message>
    <message>
        <source>Cannot run %1: %2</source>
        <translation>%1 kann nicht ausgeführt werden: %2</translation>
    </message>
    <message>
        <source>The sample calls could not all be made</source>
        <translation>Die Beispiel-Rufzeichen konnten nicht alle erzeugt werden</translation>
    </message>
    <message>
        <source>The sample calls could not all be made:
%1</source>
        <translation>Die Beispiel-Rufzeichen konnten nicht alle erzeugt werden:
%1</translation>
    </message>
</context>
<context>
    <name>CTalkKey</name>
    <message>
        <source>Talk is off: %1</source>
        <translation>Sprechen ist aus: %1</translation>
    </message>
    <message>
        <source>Talking...</source>
        <translation>Sprechen...</translation>
    </message>
    <message>
        <source>Nothing recognised: say it again or type it.</source>
        <translation>Nichts erkannt: noch einmal sagen oder tippen.</translation>
    </message>
    <message>
        <source>Not sure of "%1" (%2 %): not sent; say it again or type it.</source>
        <translation>Unsicher bei "%1" (%2 %): nicht gesendet; noch einmal sagen oder tippen.</translation>
    </message>
    <message>
        <source>Sent: %1</source>
        <translation>Gesendet: %1</translation>
    </message>
    <message>
        <source>Train my &amp;voice...</source>
        <translation>Meine &amp;Stimme trainieren...</translation>
    </message>
    <message>
        <source>Records 30 answers of yours and trains the talk key's recogniser to your voice.</source>
        <translation>Nimmt 30 Antworten von Ihnen auf und trainiert die Erkennung der Sprechtaste auf Ihre Stimme.</translation>
    </message>
    <message>
        <source>Your last session: %1 of %2 spoken transmissions recognised (%3 %).</source>
        <translation>Ihre letzte Sitzung: %1 von %2 gesprochenen Sendungen erkannt (%3 %).</translation>
    </message>
</context>
<context>
    <name>CVoiceTrainingWindow</name>
    <message>
        <source>Held while you say the answer shown (Space does the same).</source>
        <translation>Gehalten, während Sie die gezeigte Antwort sprechen (die Leertaste ebenso).</translation>
    </message>
    <message>
        <source>Back to the answer before, to record it again.</source>
        <translation>Zurück zur vorigen Antwort, um sie neu aufzunehmen.</translation>
    </message>
    <message>
        <source>Trains the recogniser to your voice from the answers recorded.</source>
        <translation>Trainiert die Erkennung mit den aufgenommenen Antworten auf Ihre Stimme.</translation>
    </message>
    <message>
        <source>Closes the window; what is not trained is lost.</source>
        <translation>Schließt das Fenster; was nicht trainiert ist, geht verloren.</translation>
    </message>
    <message>
        <source>Train my voice</source>
        <translation>Meine Stimme trainieren</translation>
    </message>
    <message>
        <source>Say each answer as on the air while you hold Space or Record. After the last one the recogniser is trained to your voice.</source>
        <translation>Sprechen Sie jede Antwort wie auf Sendung, während Sie die Leertaste oder Aufnehmen halten. Nach der letzten wird die Erkennung auf Ihre Stimme trainiert.</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Vorgabe</translation>
    </message>
    <message>
        <source>&amp;Record (hold)</source>
        <translation>&amp;Aufnehmen (halten)</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Train</source>
        <translation>&amp;Trainieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>All %1 answers recorded: Train adapts the recogniser to your voice.</source>
        <translation>Alle %1 Antworten aufgenommen: Trainieren passt die Erkennung an Ihre Stimme an.</translation>
    </message>
    <message>
        <source>%1 of %2: %3 59 %4
"%5"</source>
        <translation>%1 von %2: %3 59 %4
"%5"</translation>
    </message>
    <message>
        <source>No recording: %1</source>
        <translation>Keine Aufnahme: %1</translation>
    </message>
    <message>
        <source>Recording...</source>
        <translation>Aufnahme...</translation>
    </message>
    <message>
        <source>Too short: hold the key while you say it.</source>
        <translation>Zu kurz: halten Sie die Taste, während Sie sprechen.</translation>
    </message>
    <message>
        <source>Training the recogniser to your voice...</source>
        <translation>Die Erkennung wird auf Ihre Stimme trainiert...</translation>
    </message>
    <message>
        <source>Trained: the talk key uses your voice's model from now on.</source>
        <translation>Trainiert: die Sprechtaste nutzt ab jetzt das Modell Ihrer Stimme.</translation>
    </message>
    <message>
        <source>Not trained: %1</source>
        <translation>Nicht trainiert: %1</translation>
    </message>
</context>
<context>
    <name>ContestWindowAttach</name>
    <message>
        <source>Con&amp;test...</source>
        <translation>Con&amp;test...</translation>
    </message>
</context>
<context>
    <name>CopyScore</name>
    <message>
        <source>correct</source>
        <translation>richtig</translation>
    </message>
    <message>
        <source>dupe</source>
        <translation>doppelt</translation>
    </message>
    <message>
        <source>busted</source>
        <translation>falsch</translation>
    </message>
    <message>
        <source>phantom</source>
        <translation>Phantom</translation>
    </message>
</context>
<context>
    <name>KeyNames</name>
    <message>
        <source>Space</source>
        <translation>Leertaste</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Pfeil auf</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Pfeil ab</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Pfeil links</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Pfeil rechts</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>Bild auf</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>Bild ab</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Einfg</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Strg</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Umschalt</translation>
    </message>
</context>
<context>
    <name>ProgramKeys</name>
    <message>
        <source>Main window</source>
        <translation>Hauptfenster</translation>
    </message>
    <message>
        <source>Held: records, like holding Record.</source>
        <translation>Gehalten: nimmt auf, wie Aufnahme gedrückt halten.</translation>
    </message>
    <message>
        <source>Saves the recording under the name in the call-name field.</source>
        <translation>Speichert die Aufnahme unter dem Namen im Namensfeld.</translation>
    </message>
    <message>
        <source>Plays the recording, or the call file named in the field.</source>
        <translation>Spielt die Aufnahme oder die im Feld genannte Rufzeichendatei.</translation>
    </message>
    <message>
        <source>Stops a running pileup; when none runs, closes the window.</source>
        <translation>Stoppt ein laufendes Pile-up; läuft keines, schließt es das Fenster.</translation>
    </message>
    <message>
        <source>In the stations field: one station more or less.</source>
        <translation>Im Stationenfeld: eine Station mehr oder weniger.</translation>
    </message>
    <message>
        <source>Opens the copy sheet.</source>
        <translation>Öffnet die Mitschrift.</translation>
    </message>
    <message>
        <source>Opens the review of the last run.</source>
        <translation>Öffnet das Nachhören des letzten Durchgangs.</translation>
    </message>
    <message>
        <source>Opens the receiver.</source>
        <translation>Öffnet den Empfänger.</translation>
    </message>
    <message>
        <source>Opens the contest window.</source>
        <translation>Öffnet das Contest-Fenster.</translation>
    </message>
    <message>
        <source>Opens this list of keys (also "Keys..." in the window menu).</source>
        <translation>Öffnet diese Tastenliste (auch „Tastenhilfe...“ im Fenstermenü).</translation>
    </message>
    <message>
        <source>In the contest window: saves the session's log.</source>
        <translation>Im Contest-Fenster: speichert das Log der Sitzung.</translation>
    </message>
    <message>
        <source>Opens the window menu.</source>
        <translation>Öffnet das Fenstermenü.</translation>
    </message>
    <message>
        <source>Copy sheet</source>
        <translation>Mitschrift</translation>
    </message>
    <message>
        <source>Enters the call typed; the field clears for the next one.</source>
        <translation>Trägt das getippte Rufzeichen ein; das Feld wird für das nächste geleert.</translation>
    </message>
    <message>
        <source>The Copy tab and the History tab.</source>
        <translation>Die Registerkarten Mitschrift und Historie.</translation>
    </message>
    <message>
        <source>Closes the sheet.</source>
        <translation>Schließt die Mitschrift.</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>Nachhören</translation>
    </message>
    <message>
        <source>Move through the calls.</source>
        <translation>Durch die Rufzeichen gehen.</translation>
    </message>
    <message>
        <source>Plays the call of the row.</source>
        <translation>Spielt das Rufzeichen der Zeile.</translation>
    </message>
    <message>
        <source>Turns "Play as it sat in the mix" on or off.</source>
        <translation>Schaltet „So abspielen, wie es im Mix lag“ ein oder aus.</translation>
    </message>
    <message>
        <source>Closes the review window.</source>
        <translation>Schließt das Fenster zum Nachhören.</translation>
    </message>
    <message>
        <source>Receiver</source>
        <translation>Empfänger</translation>
    </message>
    <message>
        <source>RIT 10 Hz up.</source>
        <translation>RIT 10 Hz höher.</translation>
    </message>
    <message>
        <source>RIT 10 Hz down.</source>
        <translation>RIT 10 Hz tiefer.</translation>
    </message>
    <message>
        <source>RIT 100 Hz up or down.</source>
        <translation>RIT 100 Hz höher oder tiefer.</translation>
    </message>
    <message>
        <source>Sets RIT to zero.</source>
        <translation>Setzt die RIT auf null.</translation>
    </message>
    <message>
        <source>The RIT and AF gain fields, the Hiss and the Filter check boxes.</source>
        <translation>Die Felder RIT und NF-Verstärkung, die Kästchen Rauschen und Filter.</translation>
    </message>
    <message>
        <source>Closes the window.</source>
        <translation>Schließt das Fenster.</translation>
    </message>
    <message>
        <source>Contest window</source>
        <translation>Contest-Fenster</translation>
    </message>
    <message>
        <source>CQ, the exchange, TU, my call, his call; F1 also starts a session.</source>
        <translation>CQ, der Austausch, TU, mein Rufzeichen, sein Rufzeichen; F1 startet auch eine Sitzung.</translation>
    </message>
    <message>
        <source>QSO before, QRZ?, AGN?.</source>
        <translation>QSO vorher, QRZ?, AGN?.</translation>
    </message>
    <message>
        <source>Your own recorded messages.</source>
        <translation>Ihre eigenen aufgenommenen Ansagen.</translation>
    </message>
    <message>
        <source>What the QSO needs next: CQ, the exchange, AGN?, or TU and the log.</source>
        <translation>Was das QSO als Nächstes braucht: CQ, den Austausch, AGN? oder TU und das Log.</translation>
    </message>
    <message>
        <source>His call and the exchange; on to Nr.</source>
        <translation>Sein Rufzeichen und der Austausch; weiter zu Nr.</translation>
    </message>
    <message>
        <source>TU and the QSO logged.</source>
        <translation>TU und das QSO geloggt.</translation>
    </message>
    <message>
        <source>On from Call to Nr; in Nr it stays.</source>
        <translation>Von Rufzeichen weiter zu Nr; in Nr bleibt es.</translation>
    </message>
    <message>
        <source>Walk Call, RST, Nr and the other controls.</source>
        <translation>Durch Rufzeichen, RST, Nr und die anderen Bedienelemente gehen.</translation>
    </message>
    <message>
        <source>Stops your transmission at once.</source>
        <translation>Beendet Ihre Sendung sofort.</translation>
    </message>
    <message>
        <source>Wipe the fields.</source>
        <translation>Die Felder leeren.</translation>
    </message>
    <message>
        <source>Says the time left to a screen reader.</source>
        <translation>Sagt einem Bildschirmleser die verbleibende Zeit.</translation>
    </message>
    <message>
        <source>Step the receiver's RIT by 10 Hz.</source>
        <translation>Die RIT des Empfängers in 10-Hz-Schritten verstellen.</translation>
    </message>
    <message>
        <source>Widen and narrow the receiver's passband.</source>
        <translation>Den Durchlassbereich des Empfängers verbreitern und verengen.</translation>
    </message>
    <message>
        <source>Change the activity while a session runs.</source>
        <translation>Die Aktivität während einer Sitzung ändern.</translation>
    </message>
    <message>
        <source>Recording a call list</source>
        <translation>Aufnahme einer Rufzeichenliste</translation>
    </message>
    <message>
        <source>Held: records the take.</source>
        <translation>Gehalten: nimmt auf.</translation>
    </message>
    <message>
        <source>Plays the take.</source>
        <translation>Spielt die Aufnahme.</translation>
    </message>
    <message>
        <source>Saves the take and moves to the next call.</source>
        <translation>Speichert die Aufnahme und geht zum nächsten Rufzeichen.</translation>
    </message>
    <message>
        <source>Skips the call.</source>
        <translation>Überspringt das Rufzeichen.</translation>
    </message>
    <message>
        <source>Leaves the list.</source>
        <translation>Verlässt die Liste.</translation>
    </message>
    <message>
        <source>First start</source>
        <translation>Erster Start</translation>
    </message>
    <message>
        <source>Cancels making the sample calls; those made are kept.</source>
        <translation>Bricht das Erzeugen der Beispiel-Rufzeichen ab; die erzeugten bleiben.</translation>
    </message>
    <message>
        <source>Talk: held while you speak; at the release what was heard is sent, shown in Call.</source>
        <translation>Sprechen: beim Sprechen halten; beim Loslassen wird das Erkannte gesendet und in Rufzeichen gezeigt.</translation>
    </message>
    <message>
        <source>Search and pounce, from the entry line: tune 50 Hz down or up.</source>
        <translation>Search and Pounce, aus der Eingabezeile: 50 Hz nach unten oder oben abstimmen.</translation>
    </message>
    <message>
        <source>Tune 1 kHz up or down.</source>
        <translation>1 kHz nach oben oder unten abstimmen.</translation>
    </message>
    <message>
        <source>Tune to the next signal up or down; the status line says what is there.</source>
        <translation>Zum nächsten Signal oben oder unten abstimmen; die Statuszeile sagt, was dort ist.</translation>
    </message>
    <message>
        <source>Run and pounce: back to the run frequency.</source>
        <translation>Run und Pounce: zurück zur Run-Frequenz.</translation>
    </message>
    <message>
        <source>Says the frequency and the station under the VFO to a screen reader.</source>
        <translation>Sagt einem Bildschirmleser die Frequenz und die Station unter dem VFO.</translation>
    </message>
    <message>
        <source>Tunes there: kHz (14205) or MHz with a point (14.205).</source>
        <translation>Stimmt dorthin ab: kHz (14205) oder MHz mit Punkt (14.205).</translation>
    </message>
    <message>
        <source>Tune 50 Hz or 1 kHz; the mouse wheel over the map tunes 50 Hz a notch, 1 kHz with Ctrl, and a click tunes there.</source>
        <translation>50 Hz oder 1 kHz abstimmen; das Mausrad über der Karte stimmt 50 Hz je Raste ab, 1 kHz mit Strg, und ein Klick stimmt dorthin ab.</translation>
    </message>
    <message>
        <source>The next signal down or up, the run frequency, and the frequency and station under the VFO said.</source>
        <translation>Das nächste Signal unten oder oben, die Run-Frequenz, und Frequenz und Station unter dem VFO werden gesagt.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>(no QSO with anyone)</source>
        <translation>(kein QSO mit irgendwem)</translation>
    </message>
</context>
<context>
    <name>SpokenText</name>
    <message>
        <source>hertz</source>
        <translation>Hertz</translation>
    </message>
    <message>
        <source>decibel</source>
        <translation>Dezibel</translation>
    </message>
    <message>
        <source>decibels</source>
        <translation>Dezibel</translation>
    </message>
    <message>
        <source>second</source>
        <translation>Sekunde</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>percent</source>
        <translation>Prozent</translation>
    </message>
</context>
</TS>
