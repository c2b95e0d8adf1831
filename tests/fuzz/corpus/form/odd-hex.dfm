object A: TForm
  B = {ABC}
end
