<?xml version="1.0" encoding="UTF-8"?>
<!-- The printout of the kind "kpkw": the cash voucher of a payment, KP (cash
     received) or KW (cash paid out).  The own company and the voucher's
     number and date at the top, the payer or receiver, the document paid
     and the title, the amount in figures and in words, and the places for
     the signatures.  The page style and amounts are those of utils.xsl. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:import href="utils.xsl"/>

  <xsl:template name="kpkw-firma">
    <xsl:param name="f"/>
    <div class="nazwa-firmy"><xsl:value-of select="$f/Nazwa"/></div>
    <xsl:if test="normalize-space($f/Ulica) != ''"><div><xsl:value-of select="$f/Ulica"/></div></xsl:if>
    <xsl:if test="normalize-space(concat($f/Kod, $f/Miasto)) != ''">
      <div><xsl:value-of select="$f/Kod"/><xsl:text> </xsl:text><xsl:value-of select="$f/Miasto"/></div>
    </xsl:if>
    <xsl:if test="normalize-space($f/NIP) != ''"><div>NIP: <xsl:value-of select="$f/NIP"/></div></xsl:if>
  </xsl:template>

  <xsl:template match="/">
    <html lang="pl">
      <head>
        <xsl:call-template name="styl"/>
        <style type="text/css">
.kpkw { border: 0.9pt solid #333; padding: 3mm 4mm; }
.kpkw h1 { margin: 0 0 1mm 0; text-align: right; }
.kpkw .numer { text-align: right; font-size: 10pt; }
.kpkw table.dane { margin-top: 4mm; }
.kpkw table.dane td { border: 0.5pt solid #555; padding: 1.2mm 2mm; }
.kpkw table.dane td.et { width: 28%; color: #444; white-space: nowrap; }
.kpkw .kwota { font-size: 13pt; font-weight: bold; }
        </style>
      </head>
      <body>
        <xsl:for-each select="/KPKW">
          <xsl:variable name="wplata" select="Rodzaj = 'KP'"/>
          <div class="kpkw">
            <table class="glowka">
              <tr>
                <td style="width:50%">
                  <xsl:call-template name="kpkw-firma"><xsl:with-param name="f" select="Firma"/></xsl:call-template>
                </td>
                <td>
                  <h1>
                    <xsl:choose>
                      <xsl:when test="$wplata">KP – Dowód wpłaty</xsl:when>
                      <xsl:otherwise>KW – Dowód wypłaty</xsl:otherwise>
                    </xsl:choose>
                  </h1>
                  <div class="numer">nr <b><xsl:value-of select="@Numer"/></b></div>
                  <div class="numer">z dnia <b><xsl:value-of select="DataWystawienia"/></b></div>
                </td>
              </tr>
            </table>
            <table class="dane">
              <tr>
                <td class="et">
                  <xsl:choose>
                    <xsl:when test="$wplata">Wpłacający</xsl:when>
                    <xsl:otherwise>Przyjmujący</xsl:otherwise>
                  </xsl:choose>
                </td>
                <td><xsl:call-template name="kpkw-firma"><xsl:with-param name="f" select="Wpłacający"/></xsl:call-template></td>
              </tr>
              <tr>
                <td class="et">Dokument</td>
                <td><xsl:value-of select="Dokument"/> z dnia <xsl:value-of select="Dokument/@DataWystawienia"/></td>
              </tr>
              <xsl:if test="normalize-space(Tytułem) != ''">
                <tr>
                  <td class="et">Tytułem</td>
                  <td><xsl:value-of select="Tytułem"/></td>
                </tr>
              </xsl:if>
              <tr>
                <td class="et">Kwota</td>
                <td class="kwota"><xsl:call-template name="kwota-waluta"><xsl:with-param name="v" select="Kwota"/></xsl:call-template></td>
              </tr>
              <tr>
                <td class="et">Słownie</td>
                <td><xsl:value-of select="Słownie"/></td>
              </tr>
            </table>
            <table class="podpisy">
              <tr>
                <td>
                  <div class="osoba"><xsl:value-of select="Wystawił"/></div>
                  <div class="linia">
                    <xsl:choose>
                      <xsl:when test="$wplata">wystawił, kwotę przyjął</xsl:when>
                      <xsl:otherwise>wystawił, kwotę wypłacił</xsl:otherwise>
                    </xsl:choose>
                  </div>
                </td>
                <td>
                  <div class="osoba"></div>
                  <div class="linia">
                    <xsl:choose>
                      <xsl:when test="$wplata">kwotę wpłacił</xsl:when>
                      <xsl:otherwise>kwotę otrzymał</xsl:otherwise>
                    </xsl:choose>
                  </div>
                </td>
              </tr>
            </table>
          </div>
        </xsl:for-each>
      </body>
    </html>
  </xsl:template>

</xsl:stylesheet>
