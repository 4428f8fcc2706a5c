<?xml version="1.0" encoding="UTF-8"?>
<!--
  The own company's place at the top of every printout.  Put a logo here,
  for example:
    <img src="logo.png" alt="" style="height:18mm"/>
  with the picture saved in the print-templates folder.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:template name="moja-firma">
    <div class="moja-firma">
      <div class="moja-firma-nazwa"><xsl:value-of select="/*/Firma/Nazwa"/></div>
    </div>
  </xsl:template>

</xsl:stylesheet>
