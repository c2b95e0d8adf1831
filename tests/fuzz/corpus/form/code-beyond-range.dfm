object A: TForm
  S = 'a'#99999999999999999999
end
