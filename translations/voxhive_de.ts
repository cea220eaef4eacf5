<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- SPDX-License-Identifier: GPL-3.0-or-later -->
<TS version="2.1" language="de_DE">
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
        <source>Pileup: new callers after each CQ and TU join those still calling; Single caller: one new caller after each QSO</source>
        <translation>Pileup: nach jedem CQ und TU kommen neue Anrufer zu denen, die noch rufen; Einzelne Anrufer: ein neuer Anrufer nach jedem QSO</translation>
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
        <source>What you send beside the report and your number, as you type it (&quot;14&quot;, &quot;OH&quot;, &quot;MIKE OH&quot;, &quot;A 72 CT&quot;); empty: drawn as any station&apos;s like yours</source>
        <translation>Was Sie neben Rapport und Nummer senden, so wie Sie es tippen (&quot;14&quot;, &quot;OH&quot;, &quot;MIKE OH&quot;, &quot;A 72 CT&quot;); leer: wie bei jeder Station Ihrer Art gezogen</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Stunde</translation>
    </message>
    <message>
        <source>The contest&apos;s hour at the start, 0 to 47: each station&apos;s number is its QSO count so far</source>
        <translation>Die Stunde des Contests beim Start, 0 bis 47: die Nummer jeder Station ist ihre bisherige QSO-Zahl</translation>
    </message>
    <message>
        <source>Stations</source>
        <translation>Stationen</translation>
    </message>
    <message>
        <source>Who calls: the call folder&apos;s calls, or the calls active in contests (MASTER.SCP, placed by the country file)</source>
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
        <source>His whole exchange, in any order: number and precedence, check and section (&quot;123A 72 CT&quot;)</source>
        <translation>Sein ganzer Austausch in beliebiger Reihenfolge: Nummer und Kategorie, Check und Sektion (&quot;123A 72 CT&quot;)</translation>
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
        <translation>&amp;Tasten...</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>(no QSO with anyone)</source>
        <translation>(kein QSO mit irgendwem)</translation>
    </message>
</context>
</TS>
