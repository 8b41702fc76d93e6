#pragma once

#include <QByteArray>

// A settings file as the Windows tool leaves it: CR LF lines, windows-1254 bytes, its
// sections in the order it first wrote them. Page 1 "HOŞ GELDİNİZ" (bold), page 2
// "GÜVENLİK ŞİRKETİ", speed 2, width 20, port 3, clock after all pages.
inline const QByteArray OldToolFile = "[MSCOM]\r\n"
                                      "comport=3\r\n"
                                      "[Sayfalar]\r\n"
                                      "Sayfa0=HO\xDE GELD\xDDN\xDDZ\r\n"
                                      "Sayfa1=G\xDCVENL\xDDK \xDE\xDDRKET\xDD\r\n"
                                      "Sayfa2=\r\nSayfa3=\r\nSayfa4=\r\nSayfa5=\r\nSayfa6=\r\n"
                                      "Sayfa7=\r\nSayfa8=\r\nSayfa9=\r\n"
                                      "[Saat-trh]\r\n"
                                      "sirasi=2\r\n"
                                      "[Yaz\xFDH\xFDz\xFD]\r\n"
                                      "H\xFDz=2\r\n"
                                      "[KarakterSys]\r\n"
                                      "SYS=1\r\n"
                                      "[KalnHarf]\r\n"
                                      "Syfa0=1\r\nSyfa1=0\r\nSyfa2=0\r\nSyfa3=0\r\nSyfa4=0\r\n"
                                      "Syfa5=0\r\nSyfa6=0\r\nSyfa7=0\r\nSyfa8=0\r\nSyfa9=0\r\n";
