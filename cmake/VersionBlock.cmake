# Embeds the version block in an executable.
